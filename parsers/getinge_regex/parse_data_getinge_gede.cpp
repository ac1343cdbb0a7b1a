#include "parsers/getinge_regex/parse_data_getinge_gede.h"

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::getinge {

using kelo::parsers::tvkDateEnd;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkMarker;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeEnd;
using kelo::parsers::tvkTimeStart;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
// Month, day, year.
constexpr LCID kEnglishUnitedStates = 1033;

constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"\\*{24}.*$", CParseDataGetingeGeDe::kAsteriskRule},
    {"\\+{24}.*$", CParseDataGetingeGeDe::kPlusRule},
    {"\\s*Machine\\s*ID\\s*:\\s*(.*)$", CParseDataGetingeGeDe::kMachineIdLine},
    {"\\s*Prozess\\s*fertig\\s*\\:\\s*(.*)$", CParseDataGetingeGeDe::kFinishedLine},
    {"\\s*Datum\\s*\\:\\s*(.*)$", CParseDataGetingeGeDe::kDateLine},
    {"\\s*Zeit\\s*\\:\\s*(.*)$", CParseDataGetingeGeDe::kTimeLine},
    {"\\s*F-kode\\s*\\:\\s*(\\d*)\\s*(\\d\\d\\:\\d\\d)\\s*.*$", CParseDataGetingeGeDe::kFaultLine},
    {"(.*)$", CParseDataGetingeGeDe::kOtherLine},
};

}  // namespace

CParseDataGetingeGeDe::CParseDataGetingeGeDe() : CParseDataRegEx(kFoldingOptions, kModeOem, kNoMaximum, 0) {
  AddExpressions(kRows);
}

void CParseDataGetingeGeDe::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (group != 0) {
    OnValue(text, token_id, group);
    return;
  }
  switch (token_id) {
    case kAsteriskRule:
      // The rule closes one record and opens the next: stored in both.
      EmitLine(text);
      EmitULong(tvkMarker, ULONG{0});
      EmitLine(text);
      break;
    case kPlusRule:
      EmitLine(text);
      EmitULong(tvkMarker, ULONG{0});
      break;
    case kFaultLine:
      EmitBool(tvkSucceeded, false);
      EmitULong(tvkMarker, ULONG{1});
      EmitLine(text);
      break;
    default: EmitLine(text); break;
  }
  previous_line_ = text;
}

void CParseDataGetingeGeDe::OnValue(const char* text, int token_id, int group) {
  switch (token_id) {
    case kMachineIdLine: EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish); break;
    case kFinishedLine:
      EmitText(tvkTimeEnd, text, VT_DATE, kRefuseEmpty, kGerman);
      EmitBool(tvkSucceeded, true);
      EmitULong(tvkMarker, ULONG{1});
      break;
    case kDateLine: {
      std::string date = text;
      for (char& c : date) {
        if (c == '-') c = '/';
      }
      EmitText(tvkDateStart, date.c_str(), VT_DATE, kRefuseEmpty, kEnglishUnitedStates);
      EmitText(tvkDateEnd, date.c_str(), VT_DATE, kRefuseEmpty, kEnglishUnitedStates);
      EmitText(tvkProgramName, previous_line_.c_str(), VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
      break;
    }
    case kTimeLine:
      EmitText(tvkTimeStart, text, VT_DATE, kRefuseEmpty, kGerman);
      EmitText(tvkTimeEnd, text, VT_DATE, kRefuseEmpty, kGerman);
      break;
    case kFaultLine:
      if (group == 2) EmitText(tvkTimeEnd, text, VT_DATE, kRefuseEmpty, kGerman);
      if (group == 1) EmitText(tvkResult, text, VT_BSTR, kTrimRight, kEnglish);
      break;
    default: break;
  }
}

void CParseDataGetingeGeDe::EmitLine(const char* text) { EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish); }

}  // namespace kelo::parsers::getinge
