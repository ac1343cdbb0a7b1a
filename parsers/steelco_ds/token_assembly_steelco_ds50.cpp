/*
 * Turns the matched lines of a DS50 report into tokens. OnMatch sends the numbered groups to
 * OnValue for typed values and the whole line to OnLine, which emits the text and switches the
 * running state. The assembly keeps no state of its own between lines; the start and end of the
 * cycle are left to the receiver of the date and time tokens.
 */
#include "parsers/steelco_ds/token_assembly_steelco_ds50.h"

#include "parsers/steelco_ds/steelco_expressions.h"
#include "parsers/steelco_ds/steelco_printout.h"

namespace kelo::parsers::steelco {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::kTrimRight;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;

namespace {

}  // namespace

CTokenAssemblySteelCoDs50::CTokenAssemblySteelCoDs50(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Ds50Expressions());
}

void CTokenAssemblySteelCoDs50::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblySteelCoDs50::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kDs50EndLine:
      // Group 2, the time, arrives before group 1, the result. Both arrive before OnLine ends the
      // cycle, so the end time still belongs to it.
      if (group == 2) EmitValue(CTokenValueTime(text, kTimeLocale));
      if (group == 1) EmitResult(*this, text);
      break;
    case kDs50ProgramLine: EmitValue(CTokenValueProgramName(text)); break;
    case kDs50RecordLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kDs50StartLine:
      if (group == 1) EmitValue(CTokenValueDateStart(text, kDateLocale));
      // Emitted as a plain time of day, the same kind as on phase and end lines, and not as a
      // start time; just the date has a start kind of its own.
      if (group == 2) EmitValue(CTokenValueTime(text, kTimeLocale));
      break;
    case kDs50TimeLine: EmitValue(CTokenValueTime(text, kTimeLocale)); break;
    default: break;
  }
}

void CTokenAssemblySteelCoDs50::OnLine(const char* text, int tokenId) {
  if (tokenId == kDs50OperatorLine) {
    // A second operator line without an end line in between closes the open cycle here, with the
    // outcome it has so far, and then opens the next.
    EmitBool(tvkRunning, false);
    EmitBool(tvkRunning, true);
    EmitBool(tvkSucceeded, false);
  }
  EmitValue(CTokenValueText(text, kTrimRight));
  // Must stay behind the text token, or the end line would fall outside the cycle that it closes.
  if (tokenId == kDs50EndLine) EmitBool(tvkRunning, false);
}

}  // namespace kelo::parsers::steelco
