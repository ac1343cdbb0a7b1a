/*
 * Turns the printout into tokens line by line. The expression rows tell a line's kind; a match's
 * captured groups arrive first and the whole line last, and OnMatch relies on that order: groups
 * become dates, serial and program name, then the line is stored and counted. The one state kept
 * here is line_count_, which tells the program line from later timed lines.
 */
#include "parsers/olympus_regex/parse_data_olympus.h"

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::olympus {

using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeEnd;
using kelo::parsers::tvkTimeStart;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;
constexpr LCID kGermanGermany = 1031;
// The line after the header: the program's.
constexpr LONG kProgramLine = 1;

// Order decides: "10:47:59 ENDE" fits the timed row as well, so the end row must stand before it,
// and the last row takes what is left.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"(\\d\\d\\.\\d\\d\\.\\d\\d)\\s*(?:SER-NR|SER-NO|NO SERIE)\\s*([^\\n]*)\\n", CParseDataOlympus::kHeaderLine},
    // The end word alone: a phase such as "ENDSPUELUNG" does not end the
    // cycle.
    {"(\\d\\d\\:\\d\\d\\:\\d\\d)\\s*(?:ENDE|END|FIN)\\b[^\\n]*\\n", CParseDataOlympus::kEndLine},
    {"(\\d\\d\\:\\d\\d\\:\\d\\d)\\s*([^\\n]*)\\n", CParseDataOlympus::kTimedLine},
    {"([^\\n]*\\n?)", CParseDataOlympus::kOtherLine},
};

}  // namespace

CParseDataOlympus::CParseDataOlympus() : CParseDataRegEx(kFoldingOptions, kModeBoxDrawing, kNoMaximum, 0) {
  AddExpressions(kRows);
}

void CParseDataOlympus::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (token_id == kHeaderLine) line_count_ = 0;
  if (group != 0) {
    OnValue(text, token_id, group);
    return;
  }
  EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
  if (token_id == kEndLine) {
    EmitBool(tvkSucceeded, true);
    EmitBool(tvkRunning, false);
    return;
  }
  // A header makes the count 1, so only the very next stored line can be the program's; that line
  // raises it to 2.
  ++line_count_;
}

void CParseDataOlympus::OnValue(const char* text, int token_id, int group) {
  switch (token_id) {
    case kHeaderLine:
      if (group == 2) {
        EmitBool(tvkRunning, true);
        EmitBool(tvkSucceeded, false);
        EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish);
      } else {
        // Read day first: 12.03.10 is 12 March 2010.
        EmitText(tvkDateStart, text, VT_DATE, kRefuseEmpty, kGermanGermany);
      }
      break;
    case kEndLine: EmitText(tvkTimeEnd, text, VT_DATE, kRefuseEmpty, kGermanGermany); break;
    case kTimedLine:
      if (line_count_ != kProgramLine) break;
      if (group == 2) {
        EmitText(tvkProgramName, text, VT_BSTR, kTrimBoth, kEnglish);
      } else {
        // A time alone carries the day 30.12.1899.
        EmitText(tvkTimeStart, text, VT_DATE, kRefuseEmpty, kGermanGermany);
      }
      break;
    default: break;
  }
}

}  // namespace kelo::parsers::olympus
