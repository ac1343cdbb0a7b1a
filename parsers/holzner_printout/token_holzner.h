// The tokens of a Holzner printout: data lines that begin with a time of
// day and carry "#"-separated values, header lines ("Sterilisator:",
// "Chargen Nummer:"), the program line (" vom " date " um " time) and
// message lines ("!"). Each token parses its unit (one line with its line
// feed) when it is made; any other line is rubbish.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::holzner {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1, kKindData = 2 };

enum InfoKind : int { kInfoSteriliser = 1, kInfoBatch = 2, kInfoProgram = 3, kInfoMessage = 4 };

enum InfoKey : int { kDeviceName = 0, kBatchNumber = 1, kProgramName = 2, kMessage = 3, kDate = 4, kTime = 5 };
enum DataKey : int { kTimeOfDay = 0 };

// Stage codes of the messages (the stage names of the string table).
enum Stage : ULONG { kStageNone = 0, kStagePreTreatment = 4, kStageSterilisation = 5, kStagePostTreatment = 6 };

class CTokenHolznerData : public CTokenStream {
 public:
  CTokenHolznerData(const char* data, unsigned length);
  int GetKind() const override { return kKindData; }
};

class CTokenHolznerInfo : public CTokenStream {
 public:
  CTokenHolznerInfo(const char* data, unsigned length, InfoKind info_kind);
  int GetKind() const override { return kKindInfo; }
  InfoKind GetInfoKind() const { return info_kind_; }

  // Of a message: whether it reports a fault, the stage it names (0: none)
  // and whether it ends the program.
  bool IsFault() const;
  ULONG GetStageCode() const;
  bool EndsProgram() const;

 private:
  std::string UpperMessage() const;

  InfoKind info_kind_;
};

// The recogniser chain; none for a unit no recogniser takes.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::holzner
