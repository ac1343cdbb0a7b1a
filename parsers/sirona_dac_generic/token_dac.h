// The tokens of a Sirona DAC printout: a CTokenDacInfo for each line that a
// keyword (German, English or French) or the columns of a table row make
// known, with the values its type gives; any other line is kept as printed.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::dac {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineType : int {
  kLineHeader = 1,
  kLineSerial = 2,
  kLineCycleNumber = 3,
  kLineProgram = 4,
  kLineDateMonthFirst = 5,
  kLineDateDayFirst = 6,
  kLineTimeOfDay = 7,
  kLineEndTime = 8,
  kLineRowDecimal = 9,
  kLineRowCommas = 10,
  kLineRowTime = 11,
  kLineRowTimeFirst = 12,
  kLineSucceeded = 13,
  kLineFailed = 14,
  kLineNotAKeyword = 15,  // ends the keyword search only
  kLineCycleEnd = 16,
};

// Keys of a line's values; the date and time lines use their line type.
enum ValueKey : int {
  kSerialNumber = 0,  // text
  kEndedWell = 1,     // VT_UI1, 1 or 0
  kClosingText = 2,   // text
  kCycleNumber = 3,   // VT_UI4
  kProgramName = 4,   // text
  kClosingTime = 16,  // VT_DATE
};

class CTokenDacInfo : public CTokenStream {
 public:
  // The unit through its first line feed.
  CTokenDacInfo(const char* data, unsigned length, LineType type);

  int GetKind() const override { return kKindInfo; }
  LineType GetLineType() const { return type_; }

 private:
  LineType type_;
};

// A CTokenDacInfo for a known line; none for any other.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::dac
