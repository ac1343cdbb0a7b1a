#include "parsers/ulrich_regex/parse_data_ulrich.h"

#include "parsers/framework/token_value_kind.h"
#include "parsers/ulrich_regex/ulrich_regex_family.h"

namespace kelo::parsers::ulrich {

using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;

constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"\\s*Ulrich\\s*(?:KARIBA|ASSUAN)[^\\[]*\\[*([^\\]]*)\\]*[^\\n]*\\n", CParseDataUlrich::kHeaderLine},
    {"\\s*Unterschrift:\\s*\\n", CParseDataUlrich::kSignatureLine},
    {"\\s*(?:Patient)\\s*:\\s*([^\\n]*)\\n", CParseDataUlrich::kPatientLine},
    {"\\s*\\d+\\)[^\\n]*\\n", CParseDataUlrich::kNumberedLine},
    {"([^\\n]*\\n?)", CParseDataUlrich::kOtherLine},
};

}  // namespace

CParseDataUlrich::CParseDataUlrich() : CParseDataRegEx(kFoldingOptions, kModeBoxDrawing, kNoMaximum, 0) {
  AddExpressions(kRows);
}

void CParseDataUlrich::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (group == 1) {
    if (token_id == kHeaderLine) {
      faulted_ = false;
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish);
    } else if (token_id == kPatientLine) {
      EmitProperty(kProcessDataClass, kPatientProperty, CComVariant(text));
    }
    return;
  }
  if (group != 0) return;
  switch (token_id) {
    case kSignatureLine:
      EmitLine(text);
      if (!faulted_) EmitBool(tvkSucceeded, true);
      EmitBool(tvkRunning, false);
      return;
    case kNumberedLine:
      faulted_ = true;
      EmitBool(tvkSucceeded, false);
      break;
    default: break;
  }
  EmitLine(text);
}

void CParseDataUlrich::EmitLine(const char* text) { EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish); }

}  // namespace kelo::parsers::ulrich
