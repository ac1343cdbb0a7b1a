/*
 * Turns SciCan Hydrim lines into token values and follows the cycle across them. MatchLine stores
 * the line and then lets the base class match it; OnMatch hands the first group to OnValue and,
 * for the whole match, the stored line to OnLine. The previous line's id and the abort flag carry
 * over between lines, so lines must arrive in printed order.
 */
#include "parsers/scican_regex/token_assembly_scican.h"

#include <string>

#include "parsers/regex_module/token_value_text_as.h"
#include "parsers/scican_regex/scican_expressions.h"

namespace kelo::parsers::scican {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateTimeStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeSpan;

namespace {

using kelo::parsers::regex::kTextRefuseEmpty;
using kelo::parsers::regex::kTextTrimBoth;
using kelo::parsers::regex::kTextTrimRight;
using kelo::parsers::regex::kTextValue;

constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 2057;
// "hh:mm " before the date.
constexpr std::size_t kDateOffset = 5;

// The date's parts are separated by ":" or "/"; read as "/".
std::string WithDateSlashes(std::string text) {
  // Starting at index 5 spares the colon of the time: "10:15 23:05:2011" becomes "10:15
  // 23/05/2011". Shorter text comes back unchanged.
  for (std::size_t i = kDateOffset; i < text.size(); ++i) {
    if (text[i] == ':') text[i] = '/';
  }
  return text;
}

}  // namespace

CTokenAssemblySciCan::CTokenAssemblySciCan(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

CTokenPtr CTokenAssemblySciCan::MatchLine(const char* text, unsigned length) {
  // Stored before the base class matches, because OnMatch reads it during that call. For "T1 93 C
  // 00:12:40" the duration pattern matches only from the blank before 93, and the text token would
  // lose "T1" without this copy.
  line_.assign(text != nullptr ? text : "", text != nullptr ? length : 0);
  return CTokenAssemblyRegExModule::MatchLine(text, length);
}

void CTokenAssemblySciCan::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 1) OnValue(text, tokenId);
  if (group == 0) OnLine(line_.c_str(), tokenId);
}

void CTokenAssemblySciCan::OnValue(const char* text, int tokenId) {
  switch (tokenId) {
    case kStartLine:
      EmitTextAs(tvkDateTimeStart, WithDateSlashes(text).c_str(), VT_DATE, kTextRefuseEmpty, kEnglishUnitedKingdom);
      break;
    case kDeviceLine: EmitTextAs(tvkDeviceId, text, VT_BSTR, kTextTrimBoth, kEnglish); break;
    case kCounterLine: EmitTextAs(tvkCycleCounter, text, VT_UI4, kTextRefuseEmpty, kEnglish); break;
    // A duration has no day, so as a date it falls on the type's day zero: 00:12:40 reads as
    // 30.12.1899 00:12:40.
    case kDurationLine: EmitTextAs(tvkTimeSpan, text, VT_DATE, kTextRefuseEmpty, kGerman); break;
    default: break;
  }
}

void CTokenAssemblySciCan::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kModelLine:
      // Nothing is a success before the printout says so: a printout cut
      // off or timed out is not a good cycle.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      aborted_ = false;
      // Reset ahead of the program check below, so that a model line right after a counter line
      // isn't taken for a program name. The end of the method then stores the model line's id.
      previous_id_ = -1;
      break;
    case kWaterLine:
      // After an abort the false already emitted stands. Success is emitted before running turns
      // false, while the cycle is still open, and the early return keeps this line from being read
      // as a program name.
      if (!aborted_) EmitBool(tvkSucceeded, true);
      EmitLine(text);
      EmitBool(tvkRunning, false);
      previous_id_ = kWaterLine;
      return;
    case kAbortedLine:
      EmitBool(tvkSucceeded, false);
      aborted_ = true;
      break;
    default: break;
  }
  // The line after the counter is the program even if it matched a row of its own; only model and
  // water lines are kept out.
  if (previous_id_ == kCounterLine) EmitTextAs(tvkProgramName, text, VT_BSTR, kTextValue, kEnglish);
  EmitLine(text);
  previous_id_ = tokenId;
}

void CTokenAssemblySciCan::EmitLine(const char* text) { EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kEnglish); }

}  // namespace kelo::parsers::scican
