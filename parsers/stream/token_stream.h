// CTokenStream: the base of a stream parser's tokens. A recogniser parses
// its unit in its constructor and keeps what the unit says: values by the
// family's own keys, sensor samples by sensor identifier, the unit's text
// and the number of buffered characters the unit used.
//
// CTokenStreamRubbish is the token of a unit that no recogniser takes;
// CTokenStreamLine one that keeps such a unit as printed, for families
// whose records keep every printed line.
#pragma once

#include <string>

#include "parsers/framework/token.h"

namespace kelo::parsers {

class CTokenStream : public kelo::parsers::CToken {
 public:
  // Kind of a rubbish token; the families number the others from 1.
  static constexpr int kKindRubbish = 0;

  explicit CTokenStream(unsigned unit_length = 0) : unit_length_(unit_length) {}

  bool IsValid() const override { return true; }
  int GetTokenId() const override { return GetKind(); }
  kelo::parsers::CProcessValueMap* GetValues() override { return &values_; }

  unsigned GetUnitLength() const { return unit_length_; }
  const kelo::parsers::CProcessValueMap& Values() const { return values_; }
  const kelo::parsers::CSensorsValueMap& Samples() const { return samples_; }
  const std::string& GetText() const { return text_; }

 protected:
  void SetUnitLength(unsigned length) { unit_length_ = length; }
  kelo::parsers::CProcessValueMap& MutableValues() { return values_; }
  kelo::parsers::CSensorsValueMap& MutableSamples() { return samples_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  unsigned unit_length_;
  kelo::parsers::CProcessValueMap values_;
  kelo::parsers::CSensorsValueMap samples_;
  std::string text_;
};

class CTokenStreamRubbish : public CTokenStream {
 public:
  // The unit through its first line feed (all of it without one); valid
  // when its text, blanks and line end trimmed, is not empty.
  CTokenStreamRubbish(const char* data, unsigned length);

  bool IsValid() const override { return !GetText().empty(); }
  int GetKind() const override { return kKindRubbish; }
};

class CTokenStreamLine : public CTokenStream {
 public:
  // The unit through its first line feed (all of it without one), as it
  // is; valid when that is not empty.
  CTokenStreamLine(const char* data, unsigned length);

  bool IsValid() const override { return !GetText().empty(); }
  int GetKind() const override { return kKindRubbish; }
};

// The text with blanks, tabs and line ends removed from both ends.
std::string TrimmedText(const std::string& text);

}  // namespace kelo::parsers
