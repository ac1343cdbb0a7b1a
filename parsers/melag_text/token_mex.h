// The tokens of a Melag printout: every printed line becomes a
// CTokenMexInfo whose line kind the first keyword found in it decides
// (separator, label lines, start and end time, verdict), with the values
// its label gives; a line with no keyword that ends in a "mm:ss" time is a
// data line with its elapsed time.
#pragma once

#include <string>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::melag_text {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineKind : int {
  kLineSeparator = 1,
  kLineBatchNumber = 2,
  kLineProgram = 3,
  kLineDate = 4,
  kLineStartTime = 5,
  kLineEndTime = 6,
  kLineElapsedTime = 7,
  kLineVerdict = 8,
  kLineOther = 9,
};

// Keys of a line's values.
enum ValueKey : int {
  kProgramName = 0,  // text
  kBatchNumber = 1,  // VT_UI4
  kDate = 2,         // VT_DATE
  kTimeOfDay = 3,    // VT_DATE
  kElapsedTime = 4,  // VT_DATE
};

class CTokenMexInfo : public CTokenStream {
 public:
  // The unit through its first line feed.
  CTokenMexInfo(const char* data, unsigned length, LineKind kind);

  int GetKind() const override { return kKindInfo; }
  LineKind GetLineKind() const { return line_kind_; }

 private:
  void ReadValues(const std::string& line);

  LineKind line_kind_;
};

// Always a CTokenMexInfo for a unit with data; none without.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::melag_text
