// The tokens of a Satelec printout (German, 40 characters wide): every
// printed line becomes a CTokenSaxInfo whose type a keyword decides (the
// hyphen line between printouts, serial number, cycle number, program, a
// correct cycle, the fault, loss and total-time lines), or "other".
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::sax {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineType : int {
  kLineSeparator = 1,
  kLineClosing = 2,  // fault, loss or total cycle time
  kLineSerial = 3,
  kLineCycleNumber = 4,
  kLineProgram = 5,
  kLineCorrect = 6,
  kLineOther = 8,
};

enum ValueKey : int {
  kSerialNumber = 0,  // text
  kProgramName = 1,   // text
  kCycleNumber = 2,   // VT_UI4
};

class CTokenSaxInfo : public CTokenStream {
 public:
  CTokenSaxInfo(const char* data, unsigned length, LineType type);

  int GetKind() const override { return kKindInfo; }
  LineType GetLineType() const { return type_; }

 private:
  LineType type_;
};

// A CTokenSaxInfo for every unit with data.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::sax
