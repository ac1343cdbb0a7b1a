/*
 * Turns matched lines into tokens for the cycle under way. For each match the groups come first,
 * from the last to the first, and the whole line comes as group 0; values are made from the groups
 * and the line is then kept as text. Serial and vacuum test lines start a cycle in a printout,
 * while in report mode each data row is a cycle of its own. The column map made at the first
 * report line is kept for the rows that follow.
 */
#include "parsers/certoclav_steri24/token_assembly_certoclav.h"

#include <string>

#include "parsers/certoclav_steri24/certoclav_expressions.h"
#include "parsers/certoclav_steri24/certoclav_steri24_family.h"

namespace kelo::parsers::certoclav {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

// Day, month, year, for the times of the printout.
constexpr LCID kGermanGermany = 1031;
// Year, month, day.
constexpr LCID kFrenchCanada = 3084;
// Emitted after a result or cancel line, so the cycle does not close at once.
constexpr ULONG kAfterResultMs = 10000;
constexpr ULONG kReportRowMs = 60000;
// The chamber temperature in tenths; the pressure offset so that a vacuum
// stays positive.
constexpr double kTemperatureFactor = 10.0;
// A printed -85 is stored as 115; values down to -199 stay above zero.
constexpr double kPressureOffset = 200.0;

std::string SingleSpaced(std::string text) {
  // Removes one blank of a pair until no pair is left, so four blanks become one.
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
  return text;
}

// The texts a result line completes a cycle with, its words single-spaced.
// Whatever else follows a result word ("RESULT: FAILED") is no success.
constexpr const char* kSuccessTexts[] = {"ende", "CYCLE COMPLETE", "RESULT", "ERGEBNIS"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words of the line joined by single blanks.
std::string WordsOf(const char* text) {
  std::string words;
  for (const char* at = text; *at != '\0'; ++at) {
    if (!IsBlank(*at)) {
      // Blanks before the first word add nothing, since words is still empty: "  CYCLE   COMPLETE
      // " becomes "CYCLE COMPLETE".
      words += *at;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

bool IsSuccessLine(const char* text) {
  const std::string words = WordsOf(text);
  for (const char* success : kSuccessTexts) {
    // The whole line must be equal, case included, so "endet" and "RESULT PASSED" do not succeed.
    if (words == success) return true;
  }
  return false;
}

// The printer's "ZÜhler" is "Zähler".
std::string WithUmlautMended(std::string line) {
  // Only the first such pair in the line is mended.
  std::size_t at = line.find("Z\xDC");
  if (at != std::string::npos) line[at + 1] = '\xE4';
  return line;
}

}  // namespace

CTokenAssemblyCertoClavSteri24::CTokenAssemblyCertoClavSteri24(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyCertoClavSteri24::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyCertoClavSteri24::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kCounterLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kDateLine: EmitValue(CTokenValueDateStart(text, kFrenchCanada)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(SingleSpaced(text).c_str())); break;
    case kSerialLine:
      // Ending before starting closes a cycle still open from an earlier printout. In report mode
      // the rows do this, and the serial number must not cut one short.
      if (!InReportMode()) {
        EmitBool(tvkRunning, false);
        EmitBool(tvkRunning, true);
      }
      EmitValue(CTokenValueDeviceId(text));
      break;
    case kTimeLine: EmitValue(CTokenValueTimeStart(text, kGermanGermany)); break;
    case kSampleLine:
      // Group 3 comes first, so it flushes what is pending; groups 2 and 1 then join its token,
      // and one token holds both sensors and their time.
      if (group == 3) {
        FlushToken();
        AddValue(CTokenValueSensorString(kSensors[0].identifier, text, kTemperatureFactor, 0.0));
      }
      if (group == 2) AddValue(CTokenValueSensorString(kSensors[1].identifier, text, 1.0, kPressureOffset));
      if (group == 1) AddValue(CTokenValueTime(text, kGermanGermany));
      break;
    case kEndTimeLine: EmitValue(CTokenValueTimeEnd(text, kGermanGermany)); break;
    case kVacuumTestLine:
      // In report mode the line gives no program name and is kept only as text.
      if (InReportMode()) break;
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitValue(CTokenValueProgramName(text));
      break;
    default: break;
  }
}

void CTokenAssemblyCertoClavSteri24::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    // Returns at once, so report lines are not stored as text.
    case kReportLine: OnReportLine(text); return;
    case kResultLine:
      EmitULong(tvkTimeout, kAfterResultMs);
      if (!InReportMode()) EmitBool(tvkSucceeded, IsSuccessLine(text));
      break;
    case kCancelLine:
      EmitULong(tvkTimeout, kAfterResultMs);
      EmitBool(tvkSucceeded, false);
      break;
    // Closes the sample token before the line's text is emitted.
    case kSampleLine: FlushToken(); break;
    default: break;
  }
  EmitValue(CTokenValueText(WithUmlautMended(text).c_str()));
}

void CTokenAssemblyCertoClavSteri24::OnReportLine(const char* text) {
  if (!columns_) columns_ = std::make_unique<CSteri24MapCsv>();
  // Keeps values still pending out of the row's token.
  FlushToken();
  EmitBool(tvkRunning, false);
  // A header, or a row without known columns, ends the running cycle and starts none.
  if (columns_->ProcessLine(text, *this) == 0) return;
  EmitBool(tvkRunning, true);
  EmitULong(tvkTimeout, kReportRowMs);
  // The row's values have waited in the pending token while the start was emitted, so they go out
  // last and belong to the new cycle.
  FlushToken();
}

}  // namespace kelo::parsers::certoclav
