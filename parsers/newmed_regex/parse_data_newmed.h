// CParseDataNewMed: the NewMed printout on the character road, in five
// languages. Rules of colons frame a cycle with the frame marker; the
// operator's signature line marks it succeeded, an alarm failed, and once
// failed the signature line does not make it good again.
#pragma once

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::newmed {

class CParseDataNewMed : public CParseDataRegEx {
 public:
  enum LineId {
    kOtherLine = 0,
    kRule = 1,
    kSerialLine = 2,
    kCycleNumberLine = 3,
    kOperatorLine = 4,
    kAlarmLine = 5,
    kEndLine = 6,
    kProgramLine = 7,
    kDateLine = 8,
    kClockLine = 9,
    kTimedLine = 10,
  };

  CParseDataNewMed();

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id);
  void EmitLine(const char* text);

  // The program line printed its label alone: the next line is the name.
  bool program_pending_ = false;
  // An alarm was printed since the last rule.
  bool alarmed_ = false;
};

}  // namespace kelo::parsers::newmed
