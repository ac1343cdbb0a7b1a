/*
 * Turns matched lines of the printout into value tokens. The base class matches each line against
 * the table and calls OnMatch once per group: captured groups go to OnValue, the whole line, group
 * 0, to OnLine. Because group 0 comes last, a line's values are sent before its text. The assembly
 * keeps no state of its own; cycle start, success and time-out travel as tokens.
 */
#include "parsers/smeg_smg/token_assembly_smg.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "parsers/smeg_smg/smeg_smg_expressions.h"

namespace kelo::parsers::smeg_smg {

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
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

// Used for the times, which hold no day or month and so do not depend on the date order.
constexpr LCID kEnglishUs = 1033;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 2057;
// What a result or an alarm leaves of the recording time-out.
constexpr ULONG kAfterResultMs = 2000;
constexpr ULONG kAfterAlarmMs = 60000;

// Makes result words comparable: " ok " becomes "OK". For text of blanks alone the first search
// returns npos and the erase empties the word; the second then returns npos, and npos + 1 wraps to
// 0, which is valid on an empty string.
std::string TrimmedUpper(const char* text) {
  std::string word(text);
  word.erase(0, word.find_first_not_of(" \t"));
  word.erase(word.find_last_not_of(" \t") + 1);
  // The unsigned char parameter keeps bytes such as 0xB0 from reaching toupper as negative values,
  // for which it is undefined.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
  return word;
}

}  // namespace

CTokenAssemblySmg::CTokenAssemblySmg(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblySmg::OnMatch(const char* text, int tokenId, int group) {
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblySmg::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kSerialLine: EmitValue(CTokenValueDeviceId(text)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(text)); break;
    case kCounterLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kBeginLine:
      if (group == 1) EmitValue(CTokenValueTimeStart(text, kEnglishUs));
      // The day comes first in print: 23/05/11 is 23 May 2011, which a month-first locale could
      // not read that way.
      if (group == 2) EmitValue(CTokenValueDateStart(text, kEnglishUnitedKingdom));
      break;
    case kEndLine: EmitValue(CTokenValueTimeEnd(text, kEnglishUs)); break;
    case kSterilisationLine:
      // The whole word must be equal, so "NOT OK" sends nothing; a failure shows by the absence of
      // the success token.
      if (TrimmedUpper(text) == "OK") EmitBool(tvkSucceeded, true);
      break;
    case kVacuumTestLine: {
      std::string word = TrimmedUpper(text);
      if (word == "OK" || word == "PASSED") EmitBool(tvkSucceeded, true);
      break;
    }
    case kProcessLine: EmitValue(CTokenValueTime(text, kEnglishUs)); break;
    default: break;
  }
}

void CTokenAssemblySmg::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kUserLine:
      // False goes out before true so that a cycle still running is ended before the new one
      // opens.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      break;
    case kSterilisationLine:
    case kVacuumTestLine:
      EmitValue(CTokenValueResult(text));
      EmitULong(tvkTimeout, kAfterResultMs);
      break;
    case kAlarmLine: EmitULong(tvkTimeout, kAfterAlarmMs); break;
    default: break;
  }
  // Sent after the switch, so the text of a user line falls into the cycle that line has just
  // opened.
  EmitValue(CTokenValueText(text));
}

}  // namespace kelo::parsers::smeg_smg
