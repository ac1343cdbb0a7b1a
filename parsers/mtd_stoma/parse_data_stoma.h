// CParseDataStoma: the MTD Stoma printout on the character road. A rule of
// underscores opens a cycle (failed until 'erfolgreich beendet' is
// printed), a rule of equals signs closes it; the program is made of the
// two lines printed directly before the date line.
#pragma once

#include <deque>
#include <string>

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::stoma {

class CParseDataStoma : public CParseDataRegEx {
 public:
  enum LineId {
    kOpeningRule = 0,
    kClosingRule = 1,
    kSucceededLine = 2,
    kBatchLine = 3,
    kDeviceLine = 4,
    kDateLine = 5,
    kTimeLine = 6,
    kDurationLine = 7,
    kOtherLine = 8,
  };

  CParseDataStoma();

 protected:
  // The device prints the decimal comma as the byte 0x82.
  bool PutChar(const BYTE*& in, char*& out) override;
  bool AcceptChar(BYTE byte) override;
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id);
  void EmitProgramName();

  // The whole matches of the last two lines, oldest first.
  std::deque<std::string> history_;
};

}  // namespace kelo::parsers::stoma
