/*
 * Turns the lines of the KS printout into tokens. NextToken reports an overlong line and leaves
 * the cutting to the base class; MatchLine skips leading marks before the table's rows are
 * searched. OnMatch then receives the groups of the row that matched: group 0, the whole line,
 * goes to OnLine and the others to OnValue. The groups arrive from the last down to 0, so a line's
 * values come before its text.
 */
#include "parsers/zared_ks/token_assembly_zared_ks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "parsers/framework/parser_limits.h"
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers::zared_ks {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkFaultText;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTime;

namespace {

using namespace kelo::parsers::regex;

// Dates as printed in Germany (day first), times by the German rules.
constexpr LCID kGermanGermany = 1031;
constexpr LCID kGerman = 7;

// strchr also finds the terminating zero of kMarks, so without the first test a zero byte would
// count as a mark.
bool IsMark(char c) { return c != '\0' && std::strchr(kMarks, c) != nullptr; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The rows are added in the body because table_ is built only after the base class. They point
// into its strings.
CTokenAssemblyZaredKs::CTokenAssemblyZaredKs(CComParser* parser)
    : CTokenAssemblyRegExModule(kMaxLineBytes, parser) {
  AddExpressions(table_.Rows());
}

CTokenPtr CTokenAssemblyZaredKs::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data != nullptr) ReportLongLine(data, length);
  return CTokenAssemblyRegExModule::NextToken(data, length, consumed);
}

// For "$#Chargennummer: 1-2" marks is 2 and the search begins at "C"; with the marks left on, the
// cycle row could not match.
CTokenPtr CTokenAssemblyZaredKs::MatchLine(const char* text, unsigned length) {
  unsigned marks = 0;
  while (marks < length && IsMark(text[marks])) ++marks;
  // A line of marks alone is the marks' row; behind them, the line itself.
  if (marks == 0 || marks == length) return CTokenAssemblyRegExModule::MatchLine(text, length);
  return CTokenAssemblyRegExModule::MatchLine(text + marks, length - marks);
}

void CTokenAssemblyZaredKs::ReportLongLine(const char* data, unsigned length) {
  kelo::parsers::CParserLog* log = GetLog();
  if (log == nullptr || length <= static_cast<unsigned>(kMaxLineBytes)) return;
  if (log->WasReported(kelo::parsers::ParserLimit::kUnreadableLine)) return;
  // One byte more than the cap is scanned, as a line that just fills it has its end there: with a
  // cap of 4, "abcd\n" is not reported but "abcde" is. The length test above ensures that this
  // byte exists.
  const char* scan_end = data + kMaxLineBytes + 1;
  if (std::find_if(data, scan_end, [](char c) { return c == '\r' || c == '\n'; }) != scan_end) return;
  log->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                  "Zared KS: a line longer than " + std::to_string(kMaxLineBytes) +
                      " bytes is cut there; its rest is read as the next line");
}

void CTokenAssemblyZaredKs::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr || tokenId == kHashMark || tokenId == kDollarMark) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyZaredKs::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kDateLine:
      if (group == 2) {
        // False goes before true so that a date line ends a cycle still running and starts a new
        // one.
        EmitBool(tvkRunning, false);
        EmitBool(tvkRunning, true);
        EmitBool(tvkSucceeded, false);
        EmitDeviceId(text);
      } else {
        EmitTextAs(tvkDateStart, text, VT_DATE, kTextValue, kGermanGermany);
      }
      break;
    case kStartLine:
      if (group == 2) {
        EmitTextAs(tvkProgramName, text, VT_BSTR, kTextValue, kGerman);
      } else {
        EmitTextAs(tvkTime, text, VT_DATE, kTextValue, kGerman);
      }
      break;
    case kCycleLine: EmitTextAs(tvkCycleCounter, text, VT_UI4, kTextValue, kGerman); break;
    case kTimeLine:
    case kLabelledTimeLine: EmitTextAs(tvkTime, text, VT_DATE, kTextValue, kGerman); break;
    case kFaultLine: EmitTextAs(tvkFaultText, text, VT_BSTR, kTextValue, kGerman); break;
    default: break;
  }
}

void CTokenAssemblyZaredKs::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kAchievedLine:
      EmitTextAs(tvkResult, text, VT_BSTR, kTextValue, kGerman);
      EmitBool(tvkSucceeded, true);
      EmitLine(text);
      break;
    case kNotAchievedLine:
      // No success token is sent here; the false from the date line stands.
      EmitTextAs(tvkResult, text, VT_BSTR, kTextValue, kGerman);
      EmitLine(text);
      break;
    case kClosingRule:
      EmitLine(text);
      EmitBool(tvkRunning, false);
      break;
    default: EmitLine(text); break;
  }
}

// The last word is the id: "PG 8581  12345678" gives 12345678. A single word is taken whole, and
// text that starts with "<" or ends with ">" gives none.
void CTokenAssemblyZaredKs::EmitDeviceId(const char* rest) {
  std::string_view trimmed = Trimmed(rest);
  if (trimmed.empty() || trimmed.front() == '<' || trimmed.back() == '>') return;
  const std::size_t blank = trimmed.find_last_of(" \t");
  std::string last(blank == std::string_view::npos ? trimmed : Trimmed(trimmed.substr(blank)));
  EmitTextAs(tvkDeviceId, last.c_str(), VT_BSTR, kTextValue, kGerman);
}

void CTokenAssemblyZaredKs::EmitLine(const char* text) {
  EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kGerman);
}

}  // namespace kelo::parsers::zared_ks
