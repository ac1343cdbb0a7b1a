// CParseDataKsg: the KSG printout on the character road: printer escape
// sequences removed, the German national characters translated. The
// maker's line starts a cycle (ending one still running as failed) and
// takes the line printed before it along; "Programm" and "Endezeit:" are
// labels whose value is the next line, and the end time's line closes the
// cycle.
//
// A cycle succeeds only when its end time is printed without an abort or
// time-out before it: a printout cut off or timed out is not a good cycle.
#pragma once

#include <string>

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::ksg {

class CParseDataKsg : public CParseDataRegEx {
 public:
  enum LineId {
    kOtherLine = 1,
    kMakerLine = 2,
    kEndTimeLabel = 3,
    kSerialLine = 4,
    kBatchLine = 5,
    kProgramLabel = 6,
    kAbortLine = 7,
  };

  CParseDataKsg();

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id);
  void OnOtherLine(const char* text);
  // Remembers the line and stores it.
  void Keep(const char* text, int token_id);
  void EmitLine(const char* text);

  std::string previous_line_;
  int previous_id_ = 0;
  // An abort or time-out line was printed since the maker's line.
  bool aborted_ = false;
};

}  // namespace kelo::parsers::ksg
