/*
 * Turns printout lines into tokens for cycle state, identity and text. The base class reports a
 * match to OnMatch, with group 0 for the whole line and other numbers for captured values. Labels
 * get their value from the line after them, so the last line and its kind are kept between calls,
 * and an abort is remembered until the next maker's line.
 */
#include "parsers/ksg_regex/parse_data_ksg.h"

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::ksg {

using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;

// The last row fits the text of every other row too, so it stays at the end.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"\\s*KSG GmbH\\s*\\n", CParseDataKsg::kMakerLine},
    {"\\s*Endezeit:\\s*\\n", CParseDataKsg::kEndTimeLabel},
    {"\\s*(?:S/Nr.|S-Nr.)\\s*:{0,1}\\s*([^\\n]*)\\n", CParseDataKsg::kSerialLine},
    {"\\s*Chargennr:\\s*([^\\n]*)\\n", CParseDataKsg::kBatchLine},
    {"\\s*Programm\\s*\\n", CParseDataKsg::kProgramLabel},
    {"\\s*(?:Programm Abbruch|Timeout)\\s*!*\\s*\\n", CParseDataKsg::kAbortLine},
    {"([^\\n]*\\n?)", CParseDataKsg::kOtherLine},
};

}  // namespace

CParseDataKsg::CParseDataKsg() : CParseDataRegEx(kFoldingOptions, kModePrinter, kNoMaximum, 0) {
  AddExpressions(kRows);
}

void CParseDataKsg::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  // Captured values leave here, so a line is stored and remembered only once, through its group 0
  // call.
  if (group != 0) {
    OnValue(text, token_id);
    return;
  }
  switch (token_id) {
    case kMakerLine:
      // The first pair ends a cycle still running as failed, the second opens the new one, which
      // stays failed until an end time arrives.
      EmitBool(tvkSucceeded, false);
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      aborted_ = false;
      if (!previous_line_.empty()) EmitLine(previous_line_.c_str());
      break;
    case kAbortLine:
      EmitBool(tvkSucceeded, false);
      aborted_ = true;
      break;
    case kOtherLine: OnOtherLine(text); return;
    default: break;
  }
  Keep(text, token_id);
}

void CParseDataKsg::OnValue(const char* text, int token_id) {
  if (token_id == kSerialLine) EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish);
  if (token_id == kBatchLine) EmitText(tvkCycleCounter, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
}

void CParseDataKsg::OnOtherLine(const char* text) {
  // Whatever unrecognised line follows the label counts as the end time; its content is not
  // checked.
  if (previous_id_ == kEndTimeLabel) {
    // The end time closes the cycle; the line is stored once, before.
    EmitLine(text);
    if (!aborted_) EmitBool(tvkSucceeded, true);
    EmitBool(tvkRunning, false);
    previous_line_ = text;
    // Clearing the label keeps a further line from closing the cycle again.
    previous_id_ = kOtherLine;
    return;
  }
  if (previous_id_ == kProgramLabel) EmitText(tvkProgramName, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
  Keep(text, kOtherLine);
}

void CParseDataKsg::Keep(const char* text, int token_id) {
  previous_line_ = text;
  previous_id_ = token_id;
  EmitLine(text);
}

void CParseDataKsg::EmitLine(const char* text) { EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish); }

}  // namespace kelo::parsers::ksg
