#include "parsers/atos_awd/token_assembly_atos_awd.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "parsers/atos_awd/atos_awd_expressions.h"
#include "parsers/regex_module/token_value_date_time.h"

namespace kelo::parsers::atos_awd {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeSpan;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

constexpr LCID kEnglishUs = 0x409;
// Day-month-year.
constexpr LCID kDutch = 0x413;
constexpr ULONG kAfterEndMs = 30000;

bool ContainsOk(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) == 'O' &&
        std::toupper(static_cast<unsigned char>(text[i + 1])) == 'K') {
      return true;
    }
  }
  return false;
}

}  // namespace

CTokenAssemblyAtOsAwd::CTokenAssemblyAtOsAwd(CComParser* parser) : CTokenAssemblyRegExModule(kLineWidth, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyAtOsAwd::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 1) OnValue(text, tokenId);
  if (group == 0) OnLine(text, tokenId);
}

void CTokenAssemblyAtOsAwd::OnValue(const char* text, int tokenId) {
  switch (tokenId) {
    case kSerialLine: EmitValue(CTokenValueDeviceId(text)); break;
    case kCycleLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(text)); break;
    case kStartLine: EmitValue(CTokenValueDateTimeStart(text, kDutch)); break;
    case kDateLine: EmitValue(CTokenValueDateTimeEnd(text, kDutch)); break;
    case kResultLine:
      EmitValue(CTokenValueResult(text));
      if (ContainsOk(text)) EmitBool(tvkSucceeded, true);
      break;
    case kStageTimeLine: EmitValue(CTokenValueTime(text, kEnglishUs)); break;
    case kTotalTimeLine: {
      std::string_view total(text);
      std::size_t colon = total.find(':');
      std::string hours(total.substr(0, colon));
      std::string minutes(colon == std::string_view::npos ? std::string_view() : total.substr(colon + 1));
      EmitValue(CTokenValueTimeSpan("0", minutes.c_str(), hours.c_str()));
      break;
    }
    default: break;
  }
}

void CTokenAssemblyAtOsAwd::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kModelLine:
      empty_lines_ = 0;
      // Ends a cycle still running; the line printed before the model
      // line belongs to the new one.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      EmitValue(CTokenValueText(previous_line_.c_str()));
      break;
    case kDateLine: EmitULong(tvkTimeout, kAfterEndMs); break;
    case kInterruptedLine:
      EmitValue(CTokenValueResult(text));
      EmitULong(tvkTimeout, kAfterEndMs);
      break;
    default: break;
  }
  previous_line_ = text;
  if (*text == '\0') {
    if (++empty_lines_ == kEmptyLinesEndingACycle) {
      empty_lines_ = 0;
      EmitBool(tvkRunning, false);
    }
  } else {
    empty_lines_ = 0;
  }
  if (tokenId != kTildeLine) EmitValue(CTokenValueText(text));
}

}  // namespace kelo::parsers::atos_awd
