/*
 * Turns the matched lines of variant A into tokens. A line's captured values come before the line
 * as a whole, so OnValue emits the values first and OnLine then opens, judges or ends the cycle
 * and writes the text. Three fields carry what earlier lines said: the last line, the program so
 * far and whether a service line was seen.
 */
#include "parsers/belimed_regex/token_assembly_belimed_var01.h"

#include <algorithm>

#include "parsers/belimed_regex/belimed_expressions.h"
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers::belimed {

using kelo::parsers::CComParser;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTime;

namespace {

using namespace kelo::parsers::regex;

// Dates are read with the German locale, so that "23.05.2011" is taken as day, month, year.
constexpr LCID kGerman = 1031;
constexpr LCID kEnglish = 9;

// The printer's German national characters.
constexpr char kUUmlaut = '\xFC';
constexpr char kOUmlaut = '\xF6';

}  // namespace

CTokenAssemblyBelimedVar01::CTokenAssemblyBelimedVar01(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Var01Expressions());
}

void CTokenAssemblyBelimedVar01::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (tokenId == kA_ServiceLine) service_seen_ = true;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyBelimedVar01::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kA_MachineLine: EmitTextAs(tvkDeviceId, text, VT_BSTR, kTextTrimBoth, kEnglish); break;
    case kA_ProgramLine:
      // Kept as well as emitted, because the step line may add a description to it.
      program_ = text;
      EmitTextAs(tvkProgramName, text, VT_BSTR, kTextValue, kEnglish);
      break;
    case kA_BatchLine:
      if (group == 1) EmitTextAs(tvkDateStart, text, VT_DATE, kTextRefuseEmpty, kGerman);
      // The row makes the time optional, so a batch line can come without one; an empty text is
      // refused and not read as a time.
      if (group == 2) EmitTextAs(tvkTime, text, VT_DATE, kTextRefuseEmpty, kGerman);
      if (group == 3) EmitTextAs(tvkCycleCounter, text, VT_BSTR, kTextValue, kEnglish);
      break;
    case kA_TimeLine: EmitTextAs(tvkTime, text, VT_DATE, kTextRefuseEmpty, kGerman); break;
    default: break;
  }
}

void CTokenAssemblyBelimedVar01::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kA_TitleLine:
      service_seen_ = false;
      program_.clear();
      // False before true closes a cycle that is still open, so a title always starts a new one.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      // last_line_ is still the line above the title here, as StoreLine runs only after the
      // switch.
      EmitLine(last_line_.c_str());
      break;
    case kA_PointsLine:
    case kA_DoorLine:
    case kA_AnalysisLine:
      // The text goes out before running turns false, so that it still belongs to this cycle.
      // StoreLine then only remembers the line, since writing it again would double it.
      EmitLine(text);
      EmitBool(tvkRunning, false);
      program_.clear();
      StoreLine(text, false);
      return;
    case kA_StepLine:
      // With "P3" kept and "Instrumente" as the line before the step, the name becomes "P3 -
      // Instrumente"; without a program line it is the description alone.
      if (!last_line_.empty()) {
        if (!program_.empty()) program_ += " - ";
        program_ += last_line_;
      }
      EmitTextAs(tvkProgramName, program_.c_str(), VT_BSTR, kTextValue, kEnglish);
      program_.clear();
      break;
    case kA_FinishedLine: EmitBool(tvkSucceeded, true); break;
    case kA_DisinfectionLine:
      // The mark lasts until the next title, so a service line from an earlier cycle does not
      // count.
      if (service_seen_) EmitBool(tvkSucceeded, true);
      break;
    default: break;
  }
  StoreLine(text);
}

void CTokenAssemblyBelimedVar01::StoreLine(const char* text, bool write) {
  last_line_ = text;
  std::replace(last_line_.begin(), last_line_.end(), '}', kUUmlaut);
  std::replace(last_line_.begin(), last_line_.end(), '|', kOUmlaut);
  if (write) EmitLine(last_line_.c_str());
}

void CTokenAssemblyBelimedVar01::EmitLine(const char* text) {
  EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kEnglish);
}

}  // namespace kelo::parsers::belimed
