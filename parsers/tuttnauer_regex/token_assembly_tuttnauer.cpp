#include "parsers/tuttnauer_regex/token_assembly_tuttnauer.h"

#include <algorithm>
#include <cctype>

#include "parsers/regex_module/token_value_text_as.h"
#include "parsers/tuttnauer_regex/tuttnauer_expressions.h"

namespace kelo::parsers::tuttnauer {

using kelo::parsers::CComParser;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateTimeEnd;
using kelo::parsers::tvkDateTimeStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkFaultText;
using kelo::parsers::tvkFaultTextAppend;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;

namespace {

using kelo::parsers::regex::kTextTrimRight;
using kelo::parsers::regex::kTextValue;

constexpr LCID kEnglish = 9;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 2057;

bool ReadsNok(const char* text) {
  std::string word(text);
  word.erase(0, word.find_first_not_of(" \t"));
  word.erase(word.find_last_not_of(" \t") + 1);
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
  return word == "NOK";
}

}  // namespace

CTokenAssemblyTuttnauer::CTokenAssemblyTuttnauer(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyTuttnauer::OnMatch(const char* text, int tokenId, int group) {
  if (group == 1) OnValue(text, tokenId);
  if (group == 0) OnLine(text, tokenId);
}

void CTokenAssemblyTuttnauer::OnValue(const char* text, int tokenId) {
  switch (tokenId) {
    case kSerialLine: EmitTextAs(tvkDeviceId, text, VT_BSTR, kTextValue, kEnglish); break;
    case kProgramLine: EmitTextAs(tvkProgramName, text, VT_BSTR, kTextValue, kEnglish); break;
    case kBatchLine: EmitTextAs(tvkCycleCounter, text, VT_UI4, kTextValue, kEnglish); break;
    case kStartLine: EmitTextAs(tvkDateTimeStart, text, VT_DATE, kTextValue, kEnglishUnitedKingdom); break;
    case kEndLine: EmitTextAs(tvkDateTimeEnd, text, VT_DATE, kTextValue, kEnglishUnitedKingdom); break;
    case kResultLine:
      if (ReadsNok(text)) failed_ = true;
      EmitTextAs(tvkResult, text, VT_BSTR, kTextValue, kEnglish);
      break;
    case kErrorCodeLine:
      failed_ = true;
      EmitBool(tvkSucceeded, false);
      EmitTextAs(tvkFaultText, text, VT_BSTR, kTextValue, kEnglish);
      error_open_ = true;
      break;
    default: break;
  }
}

void CTokenAssemblyTuttnauer::OnLine(const char* text, int tokenId) {
  bool emitted = false;
  if (tokenId == kHeaderLine) {
    // Nothing is a success before the report says so: a report cut off or
    // timed out is not a good cycle.
    failed_ = false;
    error_open_ = false;
    EmitBool(tvkRunning, false);
    EmitBool(tvkRunning, true);
    EmitBool(tvkSucceeded, false);
    EmitLine(last_line_.c_str());
  } else if (tokenId == kEndOfReportLine && !failed_) {
    EmitBool(tvkSucceeded, true);
  } else if ((tokenId == kFreeLine || tokenId == kRuleLine) && previous_id_ == kEndOfReportLine) {
    EmitLine(text);
    EmitBool(tvkRunning, false);
    emitted = true;
  }
  last_line_ = text;
  if (error_open_ && tokenId == kFreeLine) {
    EmitTextAs(tvkFaultTextAppend, text, VT_BSTR, kTextValue, kEnglish);
  } else if (tokenId != kErrorCodeLine) {
    error_open_ = false;
  }
  if (!emitted) EmitLine(text);
  previous_id_ = tokenId;
}

void CTokenAssemblyTuttnauer::EmitLine(const char* text) { EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kEnglish); }

}  // namespace kelo::parsers::tuttnauer
