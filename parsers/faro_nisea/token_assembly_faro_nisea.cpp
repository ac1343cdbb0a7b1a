/*
 * Turns matched lines into tokens, with section_ remembering which keyword still waits for its
 * value. The capture groups of a line arrive before the line itself, the highest group first, so
 * OnValue handles the parts and OnLine then closes the line. A sample is therefore gathered with
 * AddValue over several calls and sent by one FlushToken, while other values go out at once
 * through EmitValue. The text of the line follows its values; only the closing rule sends its text
 * before its last token.
 */
#include "parsers/faro_nisea/token_assembly_faro_nisea.h"

#include <string_view>

#include "parsers/faro_nisea/faro_nisea_expressions.h"
#include "parsers/faro_nisea/faro_nisea_family.h"
#include "parsers/regex_module/token_value_date_time.h"

namespace kelo::parsers::faro_nisea {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::kTrimRight;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

// Locale for the times of day; the dates take the one below, which puts the day before the month.
constexpr LCID kGerman = 7;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 0x809;
// What the closing rule leaves of the recording time-out.
constexpr ULONG kAfterRuleMs = 30000;

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

}  // namespace

CTokenAssemblyFaroNisea::CTokenAssemblyFaroNisea(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

// Group 0 is the whole line, higher numbers are its captured parts. Null text is dropped here, so
// the two handlers can use the pointer unchecked.
void CTokenAssemblyFaroNisea::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyFaroNisea::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kCounterLine:
      if (section_ == kCycleNumberLine) EmitValue(CTokenValueCycleCounter(text));
      break;
    case kDateTimeLine:
      // section_ is only read here. Were it reset at the time in group 2, the date in group 1,
      // which comes next, would find no section; OnLine resets it once both are through.
      if (section_ == kStartLine && group == 1) EmitValue(CTokenValueDateStart(text, kEnglishUnitedKingdom));
      if (section_ == kStartLine && group == 2) EmitValue(CTokenValueTimeStart(text, kGerman));
      if (section_ == kEndLine && group == 1) EmitValue(CTokenValueDateEnd(text, kEnglishUnitedKingdom));
      if (section_ == kEndLine && group == 2) EmitValue(CTokenValueTimeEnd(text, kGerman));
      break;
    case kSampleLine:
      // A sample-like line between "Ende" and its date is no sample. OnLine makes the same test
      // before FlushToken, and the two must agree, or values would be gathered and not flushed.
      if (section_ == kEndLine) break;
      if (group == 3) AddValue(CTokenValueSensorString(kSensors[1].identifier, text, kSampleFactor, 0.0));
      if (group == 2) AddValue(CTokenValueSensorString(kSensors[0].identifier, text, kSampleFactor, 0.0));
      if (group == 1) AddValue(CTokenValueTime(text, kGerman));
      break;
    // Kept until a sample comes; a second stage name before that replaces the first.
    case kStageLine: pending_stage_ = text; break;
    case kOkLine: EmitValue(CTokenValueResult(text)); break;
    default: break;
  }
}

void CTokenAssemblyFaroNisea::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kHeaderLine:
      // Running goes to false first, so that a cycle still open ends before the new one starts.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      // A stage name left from the printout before must not end up on the first sample of this
      // one.
      pending_stage_.clear();
      section_ = kHeaderLine;
      break;
    case kSerialLine:
    case kProgramLine:
    case kCycleNumberLine:
    case kStartLine:
    case kEndLine:
    case kFailLine: section_ = tokenId; break;
    case kOtherLine:
      // A blank line leaves section_ alone, so the value may follow after empty lines:
      // "Seriennummer", "", " N123 " still gives N123.
      if (IsBlank(text)) break;
      if (section_ == kSerialLine) EmitValue(CTokenValueDeviceId(text));
      if (section_ == kProgramLine) EmitValue(CTokenValueProgramName(text));
      if (section_ == kFailLine) EmitValue(CTokenValueResult(text));
      if (section_ == kSerialLine || section_ == kProgramLine || section_ == kFailLine) section_ = kNoSection;
      break;
    case kDateTimeLine:
      if (section_ == kStartLine || section_ == kEndLine) section_ = kNoSection;
      break;
    case kSampleLine:
      if (section_ == kEndLine) break;
      // Added before the flush so that the stage travels in the same token as the readings, then
      // cleared so that later samples do not repeat it.
      if (!pending_stage_.empty()) {
        AddValue(CTokenValueStageExt(pending_stage_.c_str()));
        pending_stage_.clear();
      }
      FlushToken();
      break;
    case kOkLine: EmitBool(tvkSucceeded, true); break;
    case kRuleLine:
      // The text goes out ahead of the shortened time-out, and the return keeps the common
      // EmitLine below from sending it twice.
      EmitLine(text);
      EmitULong(tvkTimeout, kAfterRuleMs);
      section_ = kRuleLine;
      return;
    default: break;
  }
  EmitLine(text);
}

void CTokenAssemblyFaroNisea::EmitLine(const char* text) { EmitValue(CTokenValueText(text, kTrimRight)); }

}  // namespace kelo::parsers::faro_nisea
