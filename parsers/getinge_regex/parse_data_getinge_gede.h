// CParseDataGetingeGeDe: the GeDe steriliser printout on the character
// road. Rows of asterisks or plus signs frame a cycle with the frame
// marker; 'Prozess fertig' marks it succeeded, a fault code failed, and the
// program is the line printed before the date.
#pragma once

#include <string>

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::getinge {

class CParseDataGetingeGeDe : public CParseDataRegEx {
 public:
  enum LineId {
    kAsteriskRule = 0,
    kPlusRule = 1,
    kMachineIdLine = 2,
    kFinishedLine = 3,
    kDateLine = 4,
    kTimeLine = 5,
    kFaultLine = 6,
    kOtherLine = 7,
  };

  CParseDataGetingeGeDe();

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id, int group);
  void EmitLine(const char* text);

  // The whole match of the last line handled.
  std::string previous_line_;
};

}  // namespace kelo::parsers::getinge
