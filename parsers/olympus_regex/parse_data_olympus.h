// CParseDataOlympus: the Olympus endoscope washer printout on the character
// road, in German, English or French. The header with date and serial
// starts a cycle, the first timed line after it names the program and the
// start time, and the timed end line ends the cycle.
//
// A cycle succeeds only at its end line: a printout cut off or timed out is
// not a good cycle.
#pragma once

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::olympus {

class CParseDataOlympus : public CParseDataRegEx {
 public:
  enum LineId { kOtherLine = 0, kHeaderLine = 1, kEndLine = 2, kTimedLine = 3 };

  CParseDataOlympus();

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id, int group);

  // Lines stored since the last header.
  LONG line_count_ = 0;
};

}  // namespace kelo::parsers::olympus
