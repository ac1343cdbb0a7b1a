// The tokens of a Melag Premium printout: a line of ten "-" begins a cycle,
// "." alone ends it, "--> " names a stage, a line of two digits and a
// separator is an info line (its code says what it holds), and a line that
// begins with a phase code in capitals is a data line. Each token keeps its
// unit (one line with its line feed) as its text.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::melag_premium {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1, kKindData = 2, kKindEnd = 3, kKindBegin = 4, kKindStage = 5 };

// Keys of the info values: what an info line's code holds.
enum InfoKey : int {
  kInfoCode = 0,
  kSerialNumber = 1,
  kCycleCounter = 2,
  kDate = 3,
  kStartTime = 4,
  kEndTime = 5,
  kProgramName = 6,
  kParameters = 7,
  kFaultLine = 8,
  kNoKey = -1,
};
// Keys of the data values; the times are elapsed times (date-time values).
enum DataKey : int { kPhase = 0, kFirstTime = 1, kSecondTime = 2 };
enum StageKey : int { kStageName = 0 };

// Begin, end and rubbish lines, and the base of the others: the unit is the
// text. A rubbish line is valid when it holds more than blanks.
class CTokenMelagLine : public CTokenStream {
 public:
  CTokenMelagLine(const char* data, unsigned length, int kind);
  bool IsValid() const override { return kind_ != kKindRubbish || !TrimmedText(GetText()).empty(); }
  int GetKind() const override { return kind_; }

 private:
  int kind_;
};

class CTokenMelagStage : public CTokenMelagLine {
 public:
  CTokenMelagStage(const char* data, unsigned length);
};

class CTokenMelagInfo : public CTokenMelagLine {
 public:
  CTokenMelagInfo(const char* data, unsigned length, LONG printout);
  // The key the line's code stands for (whether or not its value could be
  // read), kNoKey for a code of no meaning.
  InfoKey GetValueKey() const { return value_key_; }

 private:
  InfoKey value_key_ = kNoKey;
};

class CTokenMelagData : public CTokenMelagLine {
 public:
  CTokenMelagData(const char* data, unsigned length, bool two_times);
  // The stage the phase code stands for; standard lines only (0: none).
  ULONG GetStage() const { return stage_; }

 private:
  ULONG stage_ = 0;
};

// The recogniser chain; a rubbish line for a unit no recogniser takes (and
// for info lines under a model word of no known printout), so that every
// line reaches the stream data with its line feed.
CTokenPtr Recognise(const char* data, unsigned length, LONG printout);

}  // namespace kelo::parsers::melag_premium
