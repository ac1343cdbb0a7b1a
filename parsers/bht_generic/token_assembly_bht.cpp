/*
 * Turns matched printout lines into tokens. OnMatch is called for a line's captured groups, which
 * become single values, and for group 0, the whole line, which goes to OnLine. OnLine opens and
 * closes cycles, writes the line as record text and remembers it for the next header. Both
 * variants share the cycle steps and the emitters through the base class, and differ in their
 * tables, their cycle-end line and the way they find the program name.
 */
#include "parsers/bht_generic/token_assembly_bht.h"

#include <string>

#include "parsers/bht_generic/bht_expressions.h"
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers::bht {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueTimeSpan;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeStart;

namespace {

using namespace kelo::parsers::regex;

constexpr LCID kGerman = 1031;
constexpr LCID kEnglish = 9;

}  // namespace

CTokenAssemblyBhtText::CTokenAssemblyBhtText(CComParser* parser)
    : CTokenAssemblyRegExCapped(kMaxPrintoutLine, parser) {}

void CTokenAssemblyBhtText::StartCycle() {
  // Sent even when no cycle is open; for a second header it closes the first cycle before the new
  // one starts.
  EmitBool(tvkRunning, false);
  EmitBool(tvkRunning, true);
  EmitBool(tvkSucceeded, false);
  EmitLine(previous_line_.c_str());
}

void CTokenAssemblyBhtText::EndCycle(const char* line) {
  // The text goes first, while the cycle is still running, so that the closing line belongs to the
  // record it ends.
  EmitLine(line);
  EmitBool(tvkRunning, false);
  previous_line_ = line;
}

void CTokenAssemblyBhtText::EmitLine(const char* line) { EmitTextAs(tvkText, line, VT_BSTR, kTextTrimRight, kEnglish); }

void CTokenAssemblyBhtText::EmitTrimmed(int kind, const char* text, bool allow_empty) {
  // With allow_empty, "Maschinen-Nummer : " still gives a device id token, with empty text.
  EmitTextAs(kind, text, VT_BSTR, allow_empty ? kTextTrimBoth : kTextValue, kEnglish);
}

void CTokenAssemblyBhtText::EmitGermanDate(int kind, const char* text) {
  EmitTextAs(kind, text, VT_DATE, kTextValue, kGerman);
}

CTokenAssemblyBhtGeneric::CTokenAssemblyBhtGeneric(CComParser* parser) : CTokenAssemblyBhtText(parser) {
  AddExpressions(GenericExpressions());
}

void CTokenAssemblyBhtGeneric::OnMatch(const char* text, int tokenId, int group) {
  // Needed because the text is later copied into a std::string, which must not be given null.
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
    return;
  }
  switch (tokenId) {
    case kG_StartLine: EmitGermanDate(group == 2 ? tvkTimeStart : tvkDateStart, text); break;
    case kG_MachineLine: EmitTrimmed(tvkDeviceId, text, true); break;
    case kG_BatchLine: EmitTextAs(tvkCycleCounter, text, VT_UI4, kTextValue, kEnglish); break;
    case kG_ProgramLine: EmitTrimmed(tvkProgramName, text); break;
    case kG_DurationLine: EmitDuration(text); break;
    case kG_ProgramEndLine:
      EmitDuration(text);
      EmitBool(tvkSucceeded, true);
      break;
    default: break;
  }
}

void CTokenAssemblyBhtGeneric::OnLine(const char* text, int tokenId) {
  if (tokenId == kG_SeparatorLine) {
    EndCycle(text);
    previous_id_ = tokenId;
    return;
  }
  if (tokenId == kG_HeaderLine) StartCycle();
  // The line after the program number names the program.
  if (previous_id_ == kG_ProgramLine) EmitTrimmed(tvkProgramName, text);
  EmitLine(text);
  previous_line_ = text;
  // Overwritten by each line, so only the line directly after the program number can name the
  // program.
  previous_id_ = tokenId;
}

void CTokenAssemblyBhtGeneric::EmitDuration(const char* text) {
  const std::string duration = text;
  const std::size_t colon = duration.find(':');
  if (colon == std::string::npos) return;
  // The arguments are seconds, minutes, hours. "123:45" gives 45 seconds and 123 minutes, together
  // 7425 seconds or 0.085938 of a day; minutes over 59 are passed on as they are, with hours at 0.
  EmitValue(CTokenValueTimeSpan(duration.substr(colon + 1).c_str(), duration.substr(0, colon).c_str(), "0"));
}

CTokenAssemblyBhtAncient::CTokenAssemblyBhtAncient(CComParser* parser) : CTokenAssemblyBhtText(parser) {
  AddExpressions(AncientExpressions());
}

void CTokenAssemblyBhtAncient::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
    return;
  }
  switch (tokenId) {
    case kA_StartLine: EmitGermanDate(group == 2 ? tvkTimeStart : tvkDateStart, text); break;
    case kA_MachineLine: EmitTrimmed(tvkDeviceId, text, true); break;
    case kA_BatchLine: EmitTextAs(tvkCycleCounter, text, VT_UI4, kTextValue, kEnglish); break;
    case kA_ProgramLine: EmitTrimmed(tvkProgramName, text); break;
    default: break;
  }
}

void CTokenAssemblyBhtAncient::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    // Returns early because EndCycle has already written the line and stored it as the previous
    // one.
    case kA_OperatorLine: EndCycle(text); return;
    // Set here and not in OnMatch's switch, as this row has no group to capture.
    case kA_FinishedLine: EmitBool(tvkSucceeded, true); break;
    case kA_HeaderLine: StartCycle(); break;
    default: break;
  }
  EmitLine(text);
  previous_line_ = text;
}

}  // namespace kelo::parsers::bht
