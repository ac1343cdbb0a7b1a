/*
 * Turns the lines of a printout into typed tokens by matching them against one ordered table of
 * expressions. For a line with a captured value, OnMatch gets group 1 first, which OnValue turns
 * into a token, and then group 0, the whole line, which goes into history_ and out as text. The
 * date line relies on that order: when its value arrives, history_ still ends with the lines
 * before it, and they become the program name.
 */
#include "parsers/mtd_stoma/parse_data_stoma.h"

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::stoma {

using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeSpan;
using kelo::parsers::tvkTimeStart;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
constexpr LCID kGermanGermany = 1031;
constexpr BYTE kPrintedComma = 0x82;
constexpr std::size_t kHistoryLines = 2;

// The order of the rows matters. The expressions are searched for inside the line, so "Charge Nr.:
// 12" also contains what the device row looks for, and the batch row has to come first. The last
// row takes whatever is left.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"_{22}.*$", CParseDataStoma::kOpeningRule},
    {"={22}.*$", CParseDataStoma::kClosingRule},
    {"\\s*erfolgreich\\s*beendet.*$", CParseDataStoma::kSucceededLine},
    {"\\s*Charge\\s*Nr.\\s*:\\s*(.*)$", CParseDataStoma::kBatchLine},
    {"\\s*Nr.\\s*:\\s*(.*)$", CParseDataStoma::kDeviceLine},
    {"\\s*Datum\\s*\\:\\s*(.*)$", CParseDataStoma::kDateLine},
    {"\\s*Zeit\\s*\\:\\s*(.*)$", CParseDataStoma::kTimeLine},
    {".*bar.*C\\s*(\\d{1,3}\\:\\d{2}).*$", CParseDataStoma::kDurationLine},
    {"(.*)$", CParseDataStoma::kOtherLine},
};

std::string Trimmed(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(kBlanks);
  // A blank line has no first character to keep, and substr would throw if given npos as its
  // start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

CParseDataStoma::CParseDataStoma() : CParseDataRegEx(kFoldingOptions, kModeNone, kNoMaximum, 0) {
  AddExpressions(kRows);
}

bool CParseDataStoma::PutChar(const BYTE*& in, char*& out) {
  if (*in != kPrintedComma) return CParseDataRegEx::PutChar(in, out);
  const BYTE comma = ',';
  const BYTE* replaced = &comma;
  CParseDataRegEx::PutChar(replaced, out);
  // The base call worked on the local pointer, so the caller's pointer has to be moved past the
  // byte here.
  ++in;
  return true;
}

bool CParseDataStoma::AcceptChar(BYTE byte) { return byte == kPrintedComma || CParseDataRegEx::AcceptChar(byte); }

void CParseDataStoma::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  switch (token_id) {
    case kOpeningRule:
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      // Keeps the last lines of the previous printout out of this one's program name.
      history_.clear();
      break;
    case kClosingRule:
      EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
      EmitBool(tvkRunning, false);
      break;
    case kSucceededLine: EmitBool(tvkSucceeded, true); break;
    default:
      if (group == 1) OnValue(text, token_id);
      break;
  }
  if (group != 0) return;
  history_.emplace_back(text);
  if (history_.size() > kHistoryLines) history_.pop_front();
  // The closing rule is stored before it ends the cycle.
  if (token_id != kClosingRule) EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
}

void CParseDataStoma::OnValue(const char* text, int token_id) {
  switch (token_id) {
    case kBatchLine: EmitText(tvkCycleCounter, text, VT_BSTR, kTrimBoth, kEnglish); break;
    case kDeviceLine: EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish); break;
    case kDateLine:
      // EmitProgramName reads front() unchecked, so it needs at least one remembered line.
      if (!history_.empty()) EmitProgramName();
      EmitText(tvkDateStart, text, VT_DATE, kRefuseEmpty, kGermanGermany);
      break;
    case kTimeLine: EmitText(tvkTimeStart, text, VT_DATE, kRefuseEmpty, kGermanGermany); break;
    case kDurationLine:
      // The capture is minutes and seconds: "05:00" becomes "0:05:00", five minutes, where the
      // bare text could be read as five hours.
      EmitText(tvkTimeSpan, ("0:" + std::string(text)).c_str(), VT_DATE, kRefuseEmpty, kGerman);
      break;
    default: break;
  }
}

void CParseDataStoma::EmitProgramName() {
  std::string first = Trimmed(history_.front());
  history_.pop_front();
  std::string second;
  if (!history_.empty()) {
    second = Trimmed(history_.front());
    history_.pop_front();
  }
  // Two filled lines give "Universal - 134 C"; if one is blank, the other stands alone without the
  // dash.
  std::string name = !first.empty() && !second.empty() ? first + " - " + second : first + second;
  EmitText(tvkProgramName, name.c_str(), VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
}

}  // namespace kelo::parsers::stoma
