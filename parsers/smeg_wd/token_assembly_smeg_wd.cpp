#include "parsers/smeg_wd/token_assembly_smeg_wd.h"

#include <string_view>

#include "parsers/regex_module/token_value_date_time.h"
#include "parsers/smeg_wd/smeg_wd_expressions.h"

namespace kelo::parsers::smeg_wd {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::kTrimRight;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;

namespace {

constexpr LCID kEnglishUs = 1033;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 2057;

bool IsBlank(std::string_view line) { return line.find_last_not_of(" \t\r\n\v\f") == std::string_view::npos; }

}  // namespace

CTokenAssemblySmegWd::CTokenAssemblySmegWd(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblySmegWd::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblySmegWd::OnValue(const char* text, int tokenId, int group) {
  bool opening = last_id_ == kSerialLine;
  switch (tokenId) {
    case kSerialLine:
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      EmitLine(previous_line_.c_str());
      EmitValue(CTokenValueDeviceId(text));
      break;
    case kCounterLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(text)); break;
    case kDateTimeLine:
      if (group == 1 && opening) EmitValue(CTokenValueDateStart(text, kEnglishUnitedKingdom));
      if (group == 1 && !opening) EmitValue(CTokenValueDateEnd(text, kEnglishUnitedKingdom));
      if (group == 2 && opening) EmitValue(CTokenValueTimeStart(text, kEnglishUs));
      if (group == 2 && !opening) EmitValue(CTokenValueTimeEnd(text, kEnglishUs));
      break;
    case kOperatorLine:
      if (group == 2) EmitValue(CTokenValueResult(text));
      if (group == 1) EmitValue(CTokenValueTime(text, kEnglishUs));
      break;
    case kProcessLine: EmitValue(CTokenValueTime(text, kEnglishUs)); break;
    default: break;
  }
}

void CTokenAssemblySmegWd::OnLine(const char* text, int tokenId) {
  bool blank = IsBlank(text);
  bool emitted = false;
  switch (tokenId) {
    case kCompleteLine:
    case kAbortedLine:
      EmitBool(tvkSucceeded, tokenId == kCompleteLine);
      EmitValue(CTokenValueResult(text));
      break;
    case kOtherLine:
      if (blank) break;
      if (last_id_ == kProgramLine) {
        EmitValue(CTokenValueProgramName(text));
        last_id_ = -1;
      } else if (last_id_ == kCompleteLine || last_id_ == kAbortedLine) {
        EmitLine(text);
        EmitBool(tvkRunning, false);
        emitted = true;
      }
      break;
    default: break;
  }
  if (!emitted) EmitLine(text);
  if (!blank) previous_line_ = text;
  if (tokenId != kOtherLine) last_id_ = tokenId;
}

void CTokenAssemblySmegWd::EmitLine(const char* text) { EmitValue(CTokenValueText(text, kTrimRight)); }

}  // namespace kelo::parsers::smeg_wd
