// CParseDataWebeco: the Webeco printout on the character road, in lines of
// at most 24 characters. The top border of the boxed header starts a cycle
// (failed until its success line), the fifth row of asterisks after it
// ends the cycle.
#pragma once

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::webeco {

class CParseDataWebeco : public CParseDataRegEx {
 public:
  enum LineId {
    kOtherLine = 0,
    kBoxTop = 1,
    kAsteriskRow = 2,
    kDeviceLine = 3,
    kBatchLine = 4,
    kProgramLine = 5,
    kDateLine = 6,
    kTimedLine = 7,
    kSuccessLine = 8,
    kBannerLine = 9,
  };

  CParseDataWebeco();

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id);

  // Rows of asterisks since the box top.
  LONG rule_count_ = 0;
};

}  // namespace kelo::parsers::webeco
