/*
 * Turns the matched lines of variant B into tokens and works out the end time, which the printout
 * gives only as minutes. The title clears start_time_, the first valid program line sets it, and
 * the finished or aborted line adds its minutes to it. OnValue handles a line's captured values
 * before OnLine sees the whole line.
 */
#include "parsers/belimed_regex/token_assembly_belimed_var02.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "parsers/belimed_regex/belimed_expressions.h"
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers::belimed {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTime;

namespace {

using namespace kelo::parsers::regex;

constexpr LCID kGerman = 1031;
constexpr LCID kEnglish = 9;
constexpr double kMinutesPerDay = 24.0 * 60.0;
// A year of minutes: more is no cycle's duration but a misprint.
constexpr unsigned long kMostMinutes = 366ul * 24 * 60;

}  // namespace

CTokenAssemblyBelimedVar02::CTokenAssemblyBelimedVar02(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Var02Expressions());
}

void CTokenAssemblyBelimedVar02::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyBelimedVar02::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kB_TitleLine:
      // The highest group comes first, so the cycle is opened here before the counter and the
      // device id are emitted. Opening it at a lower group would send the date or the counter
      // ahead of the cycle they belong to.
      if (group == 3) {
        start_time_ = 0;
        EmitBool(tvkRunning, false);
        EmitBool(tvkRunning, true);
        EmitBool(tvkSucceeded, false);
        EmitTextAs(tvkDateStart, text, VT_DATE, kTextRefuseEmpty, kGerman);
      }
      if (group == 2) EmitValue(CTokenValueCycleCounter(text));
      if (group == 1) EmitValue(CTokenValueDeviceId((std::string("Q") + text).c_str()));
      break;
    case kB_FinishedLine:
    case kB_AbortedLine: EmitEndTime(text); break;
    case kB_ProgramLine:
      if (group == 1) EmitValue(CTokenValueProgramName(text));
      if (group == 2) {
        CTokenValueTextAs time(tvkTime, text, VT_DATE, kTextRefuseEmpty, kGerman);
        // A text that gives no date value must not set the start, as the end time is counted from
        // it.
        if (time.IsRefused() || time.GetValue().vt != VT_DATE) break;
        // Later program lines still emit their time but leave the start alone.
        if (start_time_ <= 0) start_time_ = time.GetValue().date;
        EmitValue(time);
      }
      break;
    default: break;
  }
}

void CTokenAssemblyBelimedVar02::OnLine(const char* text, int tokenId) {
  if (tokenId == kB_FinishedLine || tokenId == kB_AbortedLine) {
    // The end time has already gone out with group 1. Result and text follow, and running turns
    // false last, so that all of them reach the open cycle.
    EmitBool(tvkSucceeded, tokenId == kB_FinishedLine);
    EmitLine(text);
    EmitBool(tvkRunning, false);
    return;
  }
  EmitLine(text);
}

void CTokenAssemblyBelimedVar02::EmitEndTime(const char* text) {
  if (start_time_ <= 0) return;
  unsigned long minutes = 0;
  auto [rest, error] = std::from_chars(text, text + std::strlen(text), minutes);
  // A number too large for the type gives an error and emits no end time, just like one above the
  // limit.
  if (error != std::errc() || rest == text || minutes > kMostMinutes) return;
  // A time of day: past midnight it is the next day's, which the cycle
  // places after its start.
  double end = start_time_ + static_cast<double>(minutes) / kMinutesPerDay;
  // DATE counts in days: 23:50 is 1430/1440, and 20 minutes more make 1450/1440. Taking off the
  // whole day leaves 10/1440, which is 00:10.
  EmitValue(CTokenValueTime(end - std::floor(end)));
}

void CTokenAssemblyBelimedVar02::EmitLine(const char* text) {
  // Only the right end is trimmed, so a line keeps its indentation.
  EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kEnglish);
}

}  // namespace kelo::parsers::belimed
