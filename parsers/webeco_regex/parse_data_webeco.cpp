/*
 * Turns the matched lines of the printout into tokens. The base class takes the table of
 * expressions and calls OnMatch with a row's line id: group 0 is the whole match and gives state
 * changes and the line's text, other groups go to OnValue for the values. The count of asterisk
 * rows is the only state kept here.
 */
#include "parsers/webeco_regex/parse_data_webeco.h"

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::webeco {

using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateEnd;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTime;

namespace {

constexpr ULONG kFoldingOptions = 3;
// The printer's line width.
constexpr LONG kLineWidth = 24;
constexpr LCID kEnglish = 9;
constexpr LCID kGermanGermany = 1031;
// The row of asterisks that closes the printout.
constexpr LONG kClosingRow = 5;

// The umlauts stand as 0xE4 and 0xF6, which the printer's OEM bytes 0x84 and 0x94 have become
// before matching. The last row fits any line, so it has to stay behind the others.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"\\s*\\+----------------------\\+\\n", CParseDataWebeco::kBoxTop},
    {"\\s*\\*\\*\\s*[^\\*]+\\s*\\*\\*\\s*\\n", CParseDataWebeco::kBannerLine},
    {"\\s*\\*+\\n", CParseDataWebeco::kAsteriskRow},
    {"\\s*.\\s*(?:Ger\xE4tenummer)\\s*:\\s*(\\d*)[^\\n]*\\n", CParseDataWebeco::kDeviceLine},
    {"\\s*.\\s*(?:Chargennummer)\\s*:\\s*(\\d*)[^\\n]*\\n", CParseDataWebeco::kBatchLine},
    {"\\s*.\\s*(?:Prog.)\\s*:\\s*(\\d*)[^\\n]*\\n", CParseDataWebeco::kProgramLine},
    {"\\s*.\\s*(?:Datum)\\s*:\\s*(\\d\\d\\.\\d\\d\\.\\d\\d)[^\\n]*\\n", CParseDataWebeco::kDateLine},
    {"\\s*(\\d\\d\\:\\d\\d)\\s*[^\\n]*\\n", CParseDataWebeco::kTimedLine},
    {"\\s*(?:St\xF6rungsfreier|Test bestanden)\\s*[^\\n]*\\n", CParseDataWebeco::kSuccessLine},
    {"([^\\n]*\\n?)", CParseDataWebeco::kOtherLine},
};

}  // namespace

CParseDataWebeco::CParseDataWebeco() : CParseDataRegEx(kFoldingOptions, kModeOem, kLineWidth, 0) {
  AddExpressions(kRows);
}

void CParseDataWebeco::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (group != 0) {
    OnValue(text, token_id);
    return;
  }
  switch (token_id) {
    case kBoxTop:
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      rule_count_ = 0;
      break;
    case kAsteriskRow:
      ++rule_count_;
      // The text goes out before the cycle ends, so the closing row still belongs to it; the
      // return below keeps it from going out twice. A sixth row gives text alone, as the count is
      // compared for equality.
      EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
      if (rule_count_ == kClosingRow) EmitBool(tvkRunning, false);
      return;
    case kSuccessLine: EmitBool(tvkSucceeded, true); break;
    default: break;
  }
  EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish);
}

void CParseDataWebeco::OnValue(const char* text, int token_id) {
  switch (token_id) {
    case kDeviceLine: EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish); break;
    case kBatchLine: EmitText(tvkCycleCounter, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish); break;
    case kProgramLine: EmitText(tvkProgramName, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish); break;
    case kDateLine:
      EmitText(tvkDateStart, text, VT_DATE, kRefuseEmpty, kGermanGermany);
      EmitText(tvkDateEnd, text, VT_DATE, kRefuseEmpty, kGermanGermany);
      break;
    case kTimedLine: EmitText(tvkTime, text, VT_DATE, kRefuseEmpty, kGermanGermany); break;
    // The catch-all row captures its line as well; that group ends here, since the text goes out
    // with group 0.
    default: break;
  }
}

}  // namespace kelo::parsers::webeco
