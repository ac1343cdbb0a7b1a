// The tokens of a MediSafe washer printout, German, English, French or
// Spanish: every printed line becomes a CTokenMediSafeInfo whose type a
// keyword decides (washer number, cycle number, cycle start with the
// program, cycle period of a completed cycle, program abort), or "other";
// its text is the line without trailing blanks.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::medisafe {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineType : int {
  kLineCycleNumber = 1,
  kLineCycleStart = 2,
  kLineWasherNumber = 3,
  kLineCyclePeriod = 4,
  kLineAborted = 5,
  kLineOther = 6,
};

enum ValueKey : int {
  kWasherNumber = 0,  // text
  kCycleNumber = 1,   // VT_UI4
  kProgram = 2,       // text
};

class CTokenMediSafeInfo : public CTokenStream {
 public:
  CTokenMediSafeInfo(const char* data, unsigned length, LineType type);

  int GetKind() const override { return kKindInfo; }
  LineType GetLineType() const { return type_; }

 private:
  LineType type_;
};

// A CTokenMediSafeInfo for every unit with data.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::medisafe
