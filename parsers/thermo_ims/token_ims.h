// The lines of an IMS steriliser: a keyword anywhere in the line (any case)
// gives its kind, blank-separated fields its values (field 0 is the first
// word). A field that is missing or does not convert leaves its value out.
//
//   Status <x> <code>                 the device's status code
//   ADD <hh:mm:ss> <s1> <s2> <s3>     a time of day and three readings
//   ID_IMS <identity>                 the answer to "I"
//   Daten <cycle> <x> <x> <temperature> <minutes> <program>   the answer to "D"
//   Error ...                         the whole line
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::ims {

inline constexpr const char* kSensor01 = "{AF2646D0-0775-4EFA-88A8-812FF04773F8}";
inline constexpr const char* kSensor02 = "{AF2646D1-0775-4EFA-88A8-812FF04773F8}";
inline constexpr const char* kSensor03 = "{AF2646D2-0775-4EFA-88A8-812FF04773F8}";

enum TokenKind : int {
  kKindStatus = 1,
  kKindAdd = 2,
  kKindId = 3,
  kKindData = 4,
  kKindError = 5,
};

// Status codes 3 to 9 are running codes; 10 ends a cycle complete, 13 keeps
// it going, any other ends it.
inline constexpr std::uint32_t kStatusComplete = 10;
inline constexpr std::uint32_t kStatusGoesOn = 13;
// The stage of a running code (5 to 11), else none.
std::optional<ULONG> StageOfStatus(std::uint32_t code);

class CTokenIms : public CTokenStream {
 public:
  explicit CTokenIms(unsigned length) : CTokenStream(length) {}
};

class CTokenImsStatus : public CTokenIms {
 public:
  CTokenImsStatus(const std::string& line, unsigned length);
  int GetKind() const override { return kKindStatus; }
  const std::optional<std::uint32_t>& GetCode() const { return code_; }
  bool IsRunning() const { return code_ && StageOfStatus(*code_); }

 private:
  std::optional<std::uint32_t> code_;
};

class CTokenImsAdd : public CTokenIms {
 public:
  CTokenImsAdd(const std::string& line, unsigned length);
  int GetKind() const override { return kKindAdd; }
  // Invalid when the line carries no readable time.
  const COleDateTime& GetTime() const { return time_; }

 private:
  COleDateTime time_;
};

// The identity, the error line: the token's text.
class CTokenImsText : public CTokenIms {
 public:
  CTokenImsText(int kind, std::string text, unsigned length) : CTokenIms(length), kind_(kind) {
    SetText(std::move(text));
  }
  int GetKind() const override { return kind_; }

 private:
  int kind_;
};

class CTokenImsData : public CTokenIms {
 public:
  CTokenImsData(const std::string& line, unsigned length);
  int GetKind() const override { return kKindData; }
  const std::optional<std::uint32_t>& GetCycle() const { return cycle_; }
  // "<program>, <temperature>°, <minutes> min", the parts present.
  const std::string& GetProgram() const { return program_; }

 private:
  std::optional<std::uint32_t> cycle_;
  std::string program_;
};

// The token of one line (its line feed included): the first keyword found
// of Status, ADD, ID_IMS, Daten, Error, else a rubbish token.
CTokenPtr RecogniseIms(const char* data, unsigned length);

}  // namespace kelo::parsers::ims
