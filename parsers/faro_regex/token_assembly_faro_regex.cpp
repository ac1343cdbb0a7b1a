/*
 * Turns the matched receipt lines into tokens. Captured groups come first, the highest one
 * leading, and go to OnValue; the whole line follows as group 0 and goes to OnLine, which moves
 * section_ on and sends the text. An announcement sets section_, and the line that answers it
 * clears it again, so that a later line of the same shape is not taken for the value.
 */
#include "parsers/faro_regex/token_assembly_faro_regex.h"

#include <string_view>

#include "parsers/faro_regex/faro_expressions.h"
#include "parsers/regex_module/token_value_date_time.h"

namespace kelo::parsers::faro {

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

constexpr LCID kGerman = 7;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 2057;

// True for an empty line too.
bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

}  // namespace

CTokenAssemblyFaroRegEx::CTokenAssemblyFaroRegEx(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyFaroRegEx::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyFaroRegEx::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kSerialLine:
      // The serial number stands on the announcing line itself, so the cycle is opened here,
      // before OnLine sends the text. Running goes to false first to end a cycle that is still
      // open.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      EmitValue(CTokenValueDeviceId(text));
      section_ = kSerialLine;
      break;
    // Taken wherever it appears, without a look at section_: the brackets in its pattern set the
    // counter apart from dates.
    case kCounterLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kDateTimeLine:
      // The time in group 2 comes before the date in group 1, so section_ must outlast both calls;
      // OnLine clears it afterwards.
      if (section_ == kStartLine && group == 1) EmitValue(CTokenValueDateStart(text, kEnglishUnitedKingdom));
      if (section_ == kStartLine && group == 2) EmitValue(CTokenValueTimeStart(text, kGerman));
      if (section_ == kEndLine && group == 1) EmitValue(CTokenValueDateEnd(text, kEnglishUnitedKingdom));
      if (section_ == kEndLine && group == 2) EmitValue(CTokenValueTimeEnd(text, kGerman));
      break;
    case kSampleLine:
    case kTimeLine:
      // From "END:" until its date line, times are no longer sample times.
      if (section_ != kEndLine) EmitValue(CTokenValueTime(text, kGerman));
      break;
    default: break;
  }
}

void CTokenAssemblyFaroRegEx::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kProgramLine:
    case kCycleNumberLine:
    case kStartLine:
    case kEndLine: section_ = tokenId; break;
    case kDateTimeLine:
      if (section_ == kStartLine || section_ == kEndLine) section_ = kNoSection;
      break;
    case kOkLine: EmitBool(tvkSucceeded, true); break;
    case kRuleLine:
      // The text is sent while the cycle still runs, so that the rule belongs to it; the return
      // avoids sending it again below.
      EmitValue(CTokenValueText(text, kTrimRight));
      EmitBool(tvkRunning, false);
      section_ = kRuleLine;
      return;
    case kOtherLine:
      // A blank line keeps the announcement open, and the next line with text becomes the program
      // name.
      if (section_ == kProgramLine && !IsBlank(text)) {
        EmitValue(CTokenValueProgramName(text));
        section_ = kNoSection;
      }
      break;
    default: break;
  }
  EmitValue(CTokenValueText(text, kTrimRight));
}

}  // namespace kelo::parsers::faro
