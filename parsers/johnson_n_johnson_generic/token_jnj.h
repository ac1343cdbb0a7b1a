// The tokens of a Sterrad printout, English or German: every printed line
// becomes a CTokenJnJInfo whose type a keyword decides (trademark line,
// machine and serial number, total cycles, cycle name, the closing line of
// a cancelled or completed process), or its second word when that is a
// date (the date line); its text is the line without trailing blanks.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::jnj {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineType : int {
  kLineTrademark = 1,
  kLineSerial = 2,
  kLineTotalCycles = 3,
  kLineDate = 4,
  kLineCycleName = 5,
  kLineCancelled = 6,
  kLineCompleted = 7,
  kLineOther = 8,
};

enum ValueKey : int {
  kSerialNumber = 0,  // text
  kTotalCycles = 1,   // VT_UI4
  kCycleName = 2,     // text
  kDateTime = 3,      // VT_DATE
  kClosingTime = 4,   // VT_DATE
};

class CTokenJnJInfo : public CTokenStream {
 public:
  CTokenJnJInfo(const char* data, unsigned length, LineType type);

  int GetKind() const override { return kKindInfo; }
  LineType GetLineType() const { return type_; }

 private:
  LineType type_;
};

// A CTokenJnJInfo for every unit with data.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::jnj
