/*
 * Turns each matched printout line into property values and record text, using the meaning its
 * table row carries as the token id. The whole match goes to the line handler, while a captured
 * group 1 fills the property that ValueKind finds.
 */
#include "parsers/shell/table_parse_data.h"

namespace kelo::parsers::shell {

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;
// Every line that no row names is text.
constexpr char kAnyLine[] = "([^\\n]*\\n?)";

int ValueKind(LineMeaning meaning) {
  switch (meaning) {
    case kProgramName: return tvkProgramName;
    case kDeviceId: return tvkDeviceId;
    case kCycleCounter: return tvkCycleCounter;
    default: return -1;
  }
}

}  // namespace

CTableLines::CTableLines(std::span<const TableRow> rows, BYTE char_mode)
    : CParseDataRegEx(kFoldingOptions, char_mode, kNoMaximum, 0) {
  // The family's rows are added first and the catch-all last, so it stands behind them.
  for (const TableRow& row : rows) AddExpression(row.pattern, row.meaning);
  AddExpression(kAnyLine, kText);
}

void CTableLines::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  const auto meaning = static_cast<LineMeaning>(token_id);
  if (group == 0) {
    OnLine(text, meaning);
    return;
  }
  const int kind = ValueKind(meaning);
  // Meanings without a property give -1 and drop their capture here.
  if (group == 1 && kind >= 0) EmitText(kind, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
}

void CTableLines::OnLine(const char* text, LineMeaning meaning) {
  switch (meaning) {
    // The first pair closes a running cycle as failed, the second opens the new one; the text
    // follows, so the start line lands in the new record.
    case kStartsCycle:
      EmitBool(tvkSucceeded, false);
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      break;
    case kEndsSucceeded:
      // Text goes out before running turns false, so the closing line still belongs to the ending
      // cycle.
      EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
      EmitBool(tvkSucceeded, true);
      EmitBool(tvkRunning, false);
      return;
    case kEndsFailed:
      EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
      EmitBool(tvkSucceeded, false);
      EmitBool(tvkRunning, false);
      return;
    default: break;
  }
  EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
}

}  // namespace kelo::parsers::shell
