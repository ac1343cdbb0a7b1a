// The tokens of the Prestige Medical text: name lines ("Serial No:" and the
// like) and event lines ("Air Leak Test", "Cycle End" ...), measurement
// lines (">" and four digits, two comma-separated values), and any other
// line. Each parses its unit (one line with its line feed) in its
// constructor and consumes it.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::prestige {

enum PmTokenKind : int { kPmRubbish = 0, kPmInformation = 1, kPmData = 2 };

enum PmInformation : int {
  kPmSystemLeakTest = 1,
  kPmSerialNumber = 2,
  kPmDate = 3,
  kPmTime = 4,
  kPmCycleType = 5,
  kPmHoldTime = 6,
  kPmCycleNumber = 7,
  kPmCycleResult = 8,
  kPmUserMessage = 9,
  kPmAirLeakTest = 10,
  kPmSterilisationStart = 11,
  kPmSterilisationFinish = 12,
  kPmCycleEnd = 13,
  kPmLeakTest = 14,
};

// Stage codes (the stage names of the string table).
enum PmStage : ULONG {
  kPmNoStage = 0,
  kPmStart = 3,
  kPmProgramRunning = 4,
  kPmAirLeakTestStage = 5,
  kPmSterilisation = 6,
  kPmStop = 7,
  kPmFinish = 8,
};

class CTokenPmInfo : public CTokenStream {
 public:
  // The line's kind and stage, its unit length and the text it carries.
  CTokenPmInfo(unsigned length, PmInformation information, PmStage stage, std::string text);
  int GetKind() const override { return kPmInformation; }
  PmInformation GetInformation() const { return information_; }
  // The stage the line moves the cycle to; kPmNoStage for none.
  PmStage GetStage() const { return stage_; }

 private:
  PmInformation information_;
  PmStage stage_;
};

class CTokenPmData : public CTokenStream {
 public:
  CTokenPmData(const char* data, unsigned length);
  int GetKind() const override { return kPmData; }
};

// The name table (each name compared exactly with the start of the unit),
// then the measurement line; none for any other unit.
CTokenPtr RecognisePm(const char* data, unsigned length);

}  // namespace kelo::parsers::prestige
