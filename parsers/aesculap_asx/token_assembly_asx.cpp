/*
 * Turns the matched lines of a printout into value tokens and marks where a cycle starts and ends.
 * OnMatch sends group 1, the value in a line, to OnValue and group 0, the whole line, to OnLine.
 * The two work together through flags_: OnValue notes an end time or a result, and OnLine uses
 * that to decide whether a rule or header closes the cycle, then clears it.
 */
#include "parsers/aesculap_asx/token_assembly_asx.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "parsers/aesculap_asx/asx_expressions.h"

namespace kelo::parsers::asx {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;

namespace {

constexpr LCID kEnglishUs = 0x409;

// Dots go first, so "O.K." becomes "OK" and " effectuee." becomes "EFFECTUEE". Text of blanks
// alone ends up empty.
std::string ResultWord(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

}  // namespace

CTokenAssemblyAsx::CTokenAssemblyAsx(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

// A DATE counts days, with the time of day as its fraction. At 00:10 (about 0.007) a printed 23:55
// (about 0.997) is the larger, so one day is taken off.
DATE CTokenAssemblyAsx::StartDateOf(DATE printedTime, const COleDateTime& now) {
  DATE day = std::floor(now.m_dt);
  double time_of_day = now.m_dt - day;
  double printed = printedTime - std::floor(printedTime);
  return printed > time_of_day ? day - 1.0 : day;
}

void CTokenAssemblyAsx::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 1) OnValue(text, tokenId);
  if (group == 0) OnLine(text, tokenId);
}

void CTokenAssemblyAsx::OnValue(const char* text, int tokenId) {
  switch (tokenId) {
    case kDeviceIdLine: EmitValue(CTokenValueDeviceId(text)); break;
    case kTimeLine: {
      CTokenValueTimeStart time(text, kEnglishUs);
      // The date goes out before the time, and only when the text was read as a time; otherwise
      // the value holds no date to calculate with.
      if (time.GetValue().vt == VT_DATE) {
        EmitValue(CTokenValueDateStart(StartDateOf(time.GetValue().date, COleDateTime::GetCurrentTime())));
      }
      EmitValue(time);
      break;
    }
    case kCounterLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(text)); break;
    case kEndTimeLine:
      flags_ |= kEndTimeSeen;
      EmitValue(CTokenValueTimeEnd(text, kEnglishUs));
      break;
    case kSterilisationLine: {
      flags_ |= kResultSeen;
      std::string word = ResultWord(text);
      EmitBool(tvkSucceeded, word == "OK" || word == "EFFECTUEE");
      break;
    }
    default: break;
  }
}

void CTokenAssemblyAsx::OnLine(const char* text, int tokenId) {
  // A rule before any end time or result is plain text. The closing rule is sent before the cycle
  // stops running, so that it still belongs to it, and once more below.
  if (tokenId == kRuleLine && flags_ != 0) {
    EmitValue(CTokenValueText(text));
    EmitBool(tvkRunning, false);
    flags_ = 0;
  } else if (tokenId == kHeaderLine) {
    // Here the old cycle had its end time or result but no closing rule; the line above the header
    // goes to both cycles.
    if (flags_ != 0) {
      EmitValue(CTokenValueText(previous_line_.c_str()));
      EmitBool(tvkRunning, false);
    }
    EmitBool(tvkRunning, true);
    EmitValue(CTokenValueText(previous_line_.c_str()));
    flags_ = 0;
  }
  // Stored only now, because the header branch above needs the line before this one.
  previous_line_ = text;
  EmitValue(CTokenValueText(text));
}

}  // namespace kelo::parsers::asx
