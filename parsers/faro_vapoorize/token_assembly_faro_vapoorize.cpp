/*
 * Turns matched report lines into tokens. For each match OnMatch sends captured groups to OnValue
 * and the whole line, group 0, to OnLine. Stage and sample lines gather their values with
 * AddValue, and OnLine flushes them as one token, so group 0 has to come after the other groups.
 * The line's id is kept in last_id_ for the next line, which is how the program name is found.
 */
#include "parsers/faro_vapoorize/token_assembly_faro_vapoorize.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "parsers/faro_vapoorize/faro_vapoorize_expressions.h"
#include "parsers/faro_vapoorize/faro_vapoorize_family.h"

namespace kelo::parsers::faro_vapoorize {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensor;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::kTrimRight;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

constexpr LCID kGermanGermany = 1031;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 2057;
// What the closing or error line leaves of the recording time-out.
constexpr ULONG kAfterClosingMs = 30000;
// A sample that keeps the sensor's previous value.
constexpr ULONG kPreviousSample = static_cast<ULONG>(-1);

// Takes both strings by value, so that lowering them leaves the caller's text alone. The unsigned
// char parameter matters: std::tolower is undefined for negative values, which bytes above 0x7F
// can be.
bool ContainsNoCase(std::string text, std::string word) {
  auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  };
  lower(text);
  lower(word);
  return text.find(word) != std::string::npos;
}

}  // namespace

CTokenAssemblyFaroVapoorize::CTokenAssemblyFaroVapoorize(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyFaroVapoorize::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyFaroVapoorize::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kSerialLine: {
      std::string serial(text);
      // Cuts the padding at the end: " 1234__" becomes " 1234". If the text is all padding,
      // find_last_not_of gives npos, npos + 1 wraps to 0 and the whole string is erased.
      serial.erase(serial.find_last_not_of("_ ") + 1);
      // Running goes to false before true, so the line marks a new start even if no closing line
      // came before it. The result starts as not succeeded and stays so until a closing line says
      // OK.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      EmitValue(CTokenValueDeviceId(serial.c_str()));
      break;
    }
    case kCycleNumberLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kStartLine: EmitValue(CTokenValueDateStart(text, kEnglishUnitedKingdom)); break;
    case kStageLine:
      if (group == 2) AddValue(CTokenValueTime(text, kGermanGermany));
      if (group == 1) {
        AddValue(CTokenValueStageExt(text));
        // A stage line prints no sensor values, but both sensors still get a sample, so their
        // streams grow in step with the printed times.
        ULONG sample = ContainsNoCase(text, "Test phase") ? kPreviousSample : 0;
        for (const auto& sensor : kSensors) AddValue(CTokenValueSensor(sensor.identifier, sample));
      }
      break;
    case kSampleLine:
      // The factor turns the printed decimal into tenths, with a comma or a point: "134.2" is
      // stored as 1342.
      if (group == 3) AddValue(CTokenValueSensorString(kSensors[1].identifier, text, kSampleFactor, 0.0));
      if (group == 2) AddValue(CTokenValueSensorString(kSensors[0].identifier, text, kSampleFactor, 0.0));
      if (group == 1) AddValue(CTokenValueTime(text, kGermanGermany));
      break;
    case kClosingLine:
      // Without an OK in any case of letters, the false set by the serial line stands.
      if (ContainsNoCase(text, "OK")) EmitBool(tvkSucceeded, true);
      break;
    default: break;
  }
}

void CTokenAssemblyFaroVapoorize::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kOtherLine:
      // last_id_ still holds the previous line here, so just the line directly after the cycle
      // number can be the program.
      if (last_id_ == kCycleNumberLine) EmitValue(CTokenValueProgramName(text));
      break;
    case kStageLine:
    // Sends the time, the samples and, on a stage line, the stage name together as one token.
    case kSampleLine: FlushToken(); break;
    // An error line differs from a closing line just in setting the result to failed; its text and
    // the shortened time-out are handled by the shared code below.
    case kErrorLine:
      EmitBool(tvkSucceeded, false);
      [[fallthrough]];
    case kClosingLine:
      EmitValue(CTokenValueResult(text));
      EmitULong(tvkTimeout, kAfterClosingMs);
      break;
    default: break;
  }
  EmitValue(CTokenValueText(text, kTrimRight));
  // Set last, because the check for the program name above needs the id of the line before.
  last_id_ = tokenId;
}

}  // namespace kelo::parsers::faro_vapoorize
