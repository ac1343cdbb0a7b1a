/*
 * Turns the matched lines of a DRS50 report into tokens. The base class matches a line against the
 * expression table and calls OnMatch for its groups: the numbered groups go to OnValue, which
 * emits the typed values, and group 0, the whole line, goes to OnLine, which emits the text and
 * opens or closes the cycle. The whole line comes after its groups, so the values of an end line
 * are out before the cycle closes.
 */
#include "parsers/steelco_ds/token_assembly_steelco_drs50.h"

#include "parsers/regex_module/token_value_date_time.h"
#include "parsers/steelco_ds/steelco_expressions.h"
#include "parsers/steelco_ds/steelco_printout.h"

namespace kelo::parsers::steelco {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::kTrimRight;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;

namespace {

}  // namespace

CTokenAssemblySteelCoDrs50::CTokenAssemblySteelCoDrs50(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Drs50Expressions());
}

void CTokenAssemblySteelCoDrs50::OnMatch(const char* text, int tokenId, int group) {
  // A null text, a group without a match, emits nothing; the token values and EmitResult can
  // therefore rely on a real string.
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblySteelCoDrs50::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kDrs50EndLine: EmitResult(*this, text); break;
    case kDrs50MachineLine: EmitValue(CTokenValueDeviceId(text)); break;
    // The program name stands before the counter on one line: "THERMO 90 Record: 1234" gives
    // counter 1234 from group 2 and program "THERMO 90" from group 1.
    case kDrs50RecordLine:
      if (group == 2) EmitValue(CTokenValueCycleCounter(text));
      if (group == 1) EmitValue(CTokenValueProgramName(text));
      break;
    case kDrs50StartLine:
      // Times and dates need different locales: the time is read as German, the date as
      // day/month/year. Swapping them could change how 05/12 is read.
      if (group == 2) EmitValue(CTokenValueTimeStart(text, kTimeLocale));
      if (group == 1) EmitValue(CTokenValueDateStart(text, kDateLocale));
      break;
    case kDrs50StopLine:
      if (group == 2) EmitValue(CTokenValueTimeEnd(text, kTimeLocale));
      if (group == 1) EmitValue(CTokenValueDateEnd(text, kDateLocale));
      break;
    case kDrs50TimeLine: EmitValue(CTokenValueTime(text, kTimeLocale)); break;
    default: break;
  }
}

void CTokenAssemblySteelCoDrs50::OnLine(const char* text, int tokenId) {
  if (tokenId == kDrs50AsteriskLine) {
    // False before true ends a cycle that is still open, so a new report never continues the old
    // one. Succeeded starts as false, and a cycle without an end line therefore counts as failed.
    EmitBool(tvkRunning, false);
    EmitBool(tvkRunning, true);
    EmitBool(tvkSucceeded, false);
  }
  // The text goes out after the opening tokens and before the closing one, so the asterisk line
  // and the end line both belong to their own cycle.
  EmitValue(CTokenValueText(text, kTrimRight));
  if (tokenId == kDrs50EndLine) EmitBool(tvkRunning, false);
}

}  // namespace kelo::parsers::steelco
