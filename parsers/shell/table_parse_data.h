// CTableParseData: the parse data of a printout family that is all table:
// each row of the family's expression table says what a line that matches
// it means, so the family writes no handler of its own. Every line goes to
// the record's text; a row that starts a cycle ends one still running as
// failed first; a row whose pattern captures a value (group 1) gives that
// value to the meaning's property.
//
// The family names its table:
//   static constexpr shell::TableRow kExpressions[] = {
//       {"\\s*CYCLE START\\s*\\n", shell::kStartsCycle},
//       {"\\s*PROGRAM:\\s*([^\\n]*)\\n", shell::kProgramName},
//       {"\\s*CYCLE OK\\s*\\n", shell::kEndsSucceeded},
//   };
// and may name the character mode of its printer (kCharMode); lines that no
// row matches are text.
#pragma once

#include <span>

#include "parsers/char_data/parse_data_regex.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::shell {

enum LineMeaning : int {
  kText,           // only text
  kStartsCycle,    // a new cycle; one still running ends as failed
  kEndsSucceeded,  // the cycle ends and succeeded
  kEndsFailed,     // the cycle ends and failed
  kProgramName,    // group 1: the program
  kDeviceId,       // group 1: the device's identifier
  kCycleCounter,   // group 1: the cycle counter
};

struct TableRow {
  const char* pattern;
  LineMeaning meaning;
};

// Runs the rows of a table over a printout's lines.
class CTableLines : public CParseDataRegEx {
 public:
  CTableLines(std::span<const TableRow> rows, BYTE char_mode);

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnLine(const char* text, LineMeaning meaning);
};

template <class Family>
class CTableParseData : public CTableLines {
 public:
  CTableParseData() : CTableLines(Family::kExpressions, CharMode()) {}

 private:
  static constexpr BYTE CharMode() {
    if constexpr (requires { Family::kCharMode; }) {
      return Family::kCharMode;
    } else {
      return kModePrinter;
    }
  }
};

}  // namespace kelo::parsers::shell
