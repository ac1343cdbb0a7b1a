/*
 * Turns the matches of a Sauter printout line into token values. OnMatch sends a captured group to
 * OnValue, which emits the field it stands for, and the whole match to OnLine, which emits the
 * text and, on an end line, the outcome. The object keeps no state of its own between lines, so
 * each token follows from the current match alone.
 */
#include "parsers/sauter_regex/token_assembly_sauter.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "parsers/regex_module/token_value_text_as.h"
#include "parsers/sauter_regex/sauter_expressions.h"

namespace kelo::parsers::sauter {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueTimeSpan;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeStart;

namespace {

using namespace kelo::parsers::regex;

constexpr LCID kGerman = 1031;
constexpr LCID kEnglish = 9;
// A date whose year has two or four digits: a header wider than the line
// is cut inside its date, and "23.05.2" must not read as the year 2002.
bool HasWholeYear(const char* text) {
  std::string_view date(text);
  // Trailing blanks go first so that they don't count as digits of the year. Blank text gives npos
  // + 1 = 0, thus an empty view, and is refused for want of a point.
  date = date.substr(0, date.find_last_not_of(" \t") + 1);
  std::size_t point = date.rfind('.');
  if (point == std::string_view::npos) return false;
  std::string_view year = date.substr(point + 1);
  if (year.size() != 2 && year.size() != 4) return false;
  return year.find_first_not_of("0123456789") == std::string_view::npos;
}

// A year of minutes: more is no cycle's duration but a misprint.
constexpr unsigned long kMostMinutes = 366ul * 24 * 60;

}  // namespace

CTokenAssemblySauter::CTokenAssemblySauter(CComParser* parser) : CTokenAssemblyRegExModule(kLineLength, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblySauter::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblySauter::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kHeaderLine:
      // The false before the true gives a fresh start even when the previous printout never
      // reached an end line. A date that is refused below still leaves the cycle opened.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      if (HasWholeYear(text)) EmitTextAs(tvkDateStart, text, VT_DATE, kTextRefuseEmpty, kGerman);
      break;
    case kFinishedLine: EmitMinutes(text); break;
    case kFaultLine:
      if (group == 2) EmitTextAs(tvkResult, text, VT_BSTR, kTextTrimBoth, kEnglish);
      if (group == 1) EmitMinutes(text);
      break;
    case kDeviceLine:
      if (group == 2) EmitTextAs(tvkCycleCounter, text, VT_UI4, kTextValue, kEnglish);
      if (group == 1) EmitTextAs(tvkDeviceId, text, VT_BSTR, kTextTrimBoth, kEnglish);
      break;
    case kProgramLine: EmitTextAs(tvkProgramName, text, VT_BSTR, kTextValue, kEnglish); break;
    case kStartTimeLine: EmitTextAs(tvkTimeStart, text, VT_DATE, kTextRefuseEmpty, kGerman); break;
    default: break;
  }
}

void CTokenAssemblySauter::OnLine(const char* text, int tokenId) {
  // The text goes out before running turns false, so the end line still falls inside its cycle.
  EmitLine(text);
  if (tokenId == kFinishedLine || tokenId == kFaultLine) {
    EmitBool(tvkSucceeded, tokenId == kFinishedLine);
    EmitBool(tvkRunning, false);
  }
}

void CTokenAssemblySauter::EmitMinutes(const char* text) {
  unsigned long minutes = 0;
  const char* end = text + std::strlen(text);
  // Parsing stops at the first character that is no digit: "45 min" gives 45. A leading blank or a
  // number too large for the type is an error and emits nothing.
  auto [rest, error] = std::from_chars(text, end, minutes);
  if (error != std::errc() || rest == text || minutes > kMostMinutes) return;
  // The bound of 527040 minutes lets the cast to int keep the value. Minutes aren't split into
  // hours: 75 is passed as 75.
  EmitValue(CTokenValueTimeSpan(0, static_cast<int>(minutes), 0));
}

void CTokenAssemblySauter::EmitLine(const char* text) {
  EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kEnglish);
}

}  // namespace kelo::parsers::sauter
