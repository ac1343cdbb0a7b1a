/*
 * Turns printed lines into tokens: the capture groups give the values, then group 0 closes the
 * line. The handling relies on groups coming from the highest number down to 0, because stage
 * samples and asterisk messages are built up in that order. Two flags carry the cycle from line to
 * line: a model line sets kCycleRuns and sends out the lines kept in head_, a signature line or
 * asterisk block sets kCycleEnded, and FinishLine then clears both.
 */
#include "parsers/tbt_plusteam/token_assembly_tbt.h"

#include <algorithm>

#include "parsers/framework/store_section.h"
#include "parsers/regex_module/token_value_date_time.h"
#include "parsers/tbt_plusteam/tbt_expressions.h"
#include "parsers/tbt_plusteam/tbt_plusteam_family.h"

namespace kelo::parsers::tbt {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::StringId;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

constexpr LCID kEnglishUs = 0x409;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 0x809;
constexpr ULONG kAfterLastLineMs = 10000;
constexpr UINT kResultOk = 20601;
constexpr UINT kResultNok = 20602;
constexpr std::size_t kWrapWidth = 42;
constexpr const char* kBlanks = " \t\r\n\v\f";

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
// is erased.
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(kBlanks) + 1);
  return text;
}

std::string TrimLeft(std::string text) {
  text.erase(0, text.find_first_not_of(kBlanks));
  return text;
}

void AppendLine(std::string& buffer, const std::string& line) {
  if (!buffer.empty()) buffer += "\n";
  buffer += TrimLeft(TrimRight(line));
}

// One piece into lines of at most the wrap width, cut back to the last
// blank where one lies after the first character.
void Wrap(std::string text, std::string& buffer) {
  while (!text.empty()) {
    std::size_t feed = text.find('\n');
    std::string take = feed == std::string::npos ? text : text.substr(0, feed);
    std::size_t cut = take.size();
    std::size_t next = feed == std::string::npos ? take.size() : feed + 1;
    if (take.size() > kWrapWidth) {
      cut = kWrapWidth;
      // Looks at indexes 0 to 41. A blank at 41 gives a line of 41 characters; a blank at 0 is not
      // used, as it would give an empty line.
      std::size_t blank = take.find_last_of(' ', kWrapWidth - 1);
      if (blank != std::string::npos && blank > 0) cut = blank;
      // Goes on at the cut and not behind the line feed, since the rest of the long line is still
      // to be written.
      next = cut;
    }
    AppendLine(buffer, TrimRight(take.substr(0, cut)));
    text = TrimLeft(text.substr(next));
  }
}

}  // namespace

CTokenAssemblyTbtPlusTeam::CTokenAssemblyTbtPlusTeam(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

std::string CTokenAssemblyTbtPlusTeam::WrapMessages(const std::string& rest) {
  std::string text = TrimRight(rest);
  std::string buffer;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find("  ", begin);
    if (end == std::string::npos) end = text.size();
    Wrap(TrimRight(text.substr(begin, end - begin)), buffer);
    // Only two blanks are skipped. Of the three in "B   C" the last one leads the next piece, "
    // C", and AppendLine trims it off.
    begin = end + 2;
  }
  return buffer;
}

void CTokenAssemblyTbtPlusTeam::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (tokenId == kAsteriskLine) return OnAsteriskLine(text, group);
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyTbtPlusTeam::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kDateLine: EmitValue(CTokenValueDateTimeStart(text, kEnglishUnitedKingdom)); break;
    case kProgramNumberLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(text)); break;
    case kStageLine: OnStageValue(text, group); break;
    default: break;
  }
}

void CTokenAssemblyTbtPlusTeam::OnStageValue(const char* text, int group) {
  switch (group) {
    case 4:
      // Closes any token still open, so that the sample's two sensors, time and stage share a new
      // one, which group 0 flushes in OnLine.
      FlushToken();
      AddValue(CTokenValueSensorString(kSensors[1].identifier, text, 1.0, 0.0));
      break;
    // Stored in tenths: 134.2 becomes 1342.
    case 3: AddValue(CTokenValueSensorString(kSensors[0].identifier, text, 10.0, 0.0)); break;
    // A time without a date: 10:05 becomes 30.12.1899 10:05:00.
    case 2: AddValue(CTokenValueTime(text, kEnglishUs)); break;
    case 1: AddValue(CTokenValueStageExt(text)); break;
    default: break;
  }
}

void CTokenAssemblyTbtPlusTeam::OnAsteriskLine(const char* text, int group) {
  switch (group) {
    case 2: messages_ = WrapMessages(text); break;
    // Group 2 has already filled the messages, so the asterisks are put in front of them.
    case 1: messages_ = TrimRight(text) + "\n" + messages_; break;
    case 0:
      EmitValue(CTokenValueText(messages_.c_str()));
      messages_.clear();
      EmitULong(tvkTimeout, kAfterLastLineMs);
      EmitValue(CTokenValueResult(StringId(kResultNok)));
      flags_ |= kCycleEnded;
      // The block went out as the messages' text: the line itself does not.
      FinishLine(text, false);
      break;
    default: break;
  }
}

void CTokenAssemblyTbtPlusTeam::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kModelLine: OnModelLine(); break;
    case kSignatureLine:
      EmitBool(tvkSucceeded, true);
      EmitULong(tvkTimeout, kAfterLastLineMs);
      EmitValue(CTokenValueResult(StringId(kResultOk)));
      flags_ |= kCycleEnded;
      break;
    case kStageLine: FlushToken(); break;
    default: break;
  }
  FinishLine(text, true);
}

void CTokenAssemblyTbtPlusTeam::FinishLine(const char* text, bool emit) {
  // Checked before the flags are cleared below: the line that ends a cycle still belongs to it and
  // is not kept for the next head.
  if ((flags_ & kCycleRuns) == 0) {
    head_.push_back(text);
    if (head_.size() > kHeadLines) head_.pop_front();
  }
  if (emit) EmitValue(CTokenValueText(text));
  if ((flags_ & kCycleEnded) != 0) flags_ &= ~(kCycleRuns | kCycleEnded);
}

void CTokenAssemblyTbtPlusTeam::OnModelLine() {
  // Sent as a pair whether or not a cycle runs, so a model line in the middle of a cycle also
  // gives off and then on.
  EmitBool(tvkRunning, false);
  EmitBool(tvkRunning, true);
  // Success stays false until a signature line arrives, so a printout that breaks off does not
  // count as one.
  EmitBool(tvkSucceeded, false);
  // Set before OnLine calls FinishLine, which would otherwise keep the model line for the next
  // head.
  flags_ |= kCycleRuns;
  // Skips empty lines at the front only; those after the first filled line are sent. If all are
  // empty, nothing is.
  auto first = std::find_if(head_.begin(), head_.end(), [](const std::string& line) { return !line.empty(); });
  for (auto it = first; it != head_.end(); ++it) EmitValue(CTokenValueText(it->c_str()));
  // Written once: lines kept before this cycle do not head the next one too.
  head_.clear();
}

}  // namespace kelo::parsers::tbt
