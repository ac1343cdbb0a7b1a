/*
 * Turns the tab-separated UTF-8 lines of a report into tokens. OnColumns tries each line in a
 * fixed order: a lone byte-order mark starts a report, a non-zero number in the first column makes
 * a sample, and other lines are looked up among the header patterns. Whether lines are also echoed
 * as text is kept in flags_: the "IMS-" line turns it on and the next report start turns it off.
 */
#include "parsers/jnj_nx100/token_assembly_nx100.h"

#include <cctype>
#include <charconv>

#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"
#include "parsers/jnj_nx100/jnj_nx100_family.h"
#include "parsers/jnj_nx100/nx100_expressions.h"
#include "parsers/regex_module/token_value_date_time.h"

namespace kelo::parsers::nx100 {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTimeSpan;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;

namespace {

constexpr UINT kUtf8 = 65001;
constexpr LCID kGerman = 1031;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kFirstColumnWidth = 25;
constexpr std::size_t kSecondColumnWidth = 12;
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

void PadTo(std::string& text, std::size_t width) {
  // Width is counted in UTF-16 units, not bytes, so that an umlaut takes one place. Text that
  // already fills the width gets no blank.
  std::size_t units = kelo::text::Utf8ToUtf16(text).size();
  if (units < width) text.append(width - units, ' ');
}

// The seconds of a sample line's first column; 0 when it is no number.
ULONG SecondsOf(const std::string& column) {
  std::string text = Trim(column);
  ULONG value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole column has to be the number: "12a" and a value too large for ULONG both give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Column 1, a blank and column 2 (empty when the line has none).
std::string DateTimeOf(const std::vector<std::string>& columns) {
  // Needs at least two columns; OnHeader checks that before it calls.
  return columns[1] + " " + (columns.size() > 2 ? columns[2] : std::string());
}

}  // namespace

CTokenAssemblyJnjNx100::CTokenAssemblyJnjNx100(CComParser* parser) : CTokenAssemblyCsv(kNoLimit, parser) {
  // Only tabs separate; with no escape or quote characters, backslashes and quotation marks stay
  // in the text.
  SetSeparators("\t", "", "");
  for (const auto& row : HeaderExpressions()) headers_.Add(row.pattern, row.token_id);
}

std::string CTokenAssemblyJnjNx100::EchoLine(const std::vector<std::string>& columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string column = Trim(columns[i]);
    if (i == 0) PadTo(column, kFirstColumnWidth);
    if (i == 1) PadTo(column, kSecondColumnWidth);
    line += column;
  }
  // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is erased.
  line.erase(line.find_last_not_of(kBlanks) + 1);
  return line;
}

void CTokenAssemblyJnjNx100::OnColumns(const std::vector<std::string>& columns) {
  if (columns.empty()) {
    if ((flags_ & kEcho) != 0) EmitValue(CTokenValueText(""));
    return;
  }
  if (columns[0] == kByteOrderMark) OnReportStart();
  ULONG seconds = SecondsOf(columns[0]);
  // Samples return here and are not echoed. Second 0 looks the same as no number, so such a line
  // goes on as a header candidate and can be echoed.
  if (seconds != 0) return OnSample(seconds, columns);
  OnHeader(headers_.Find(columns[0].c_str()), columns);
  // Tested after OnHeader, so the "IMS-" line that turns echo on is itself the first line echoed.
  if ((flags_ & kEcho) != 0) EmitValue(CTokenValueText(EchoLine(columns).c_str(), 0, kUtf8));
}

void CTokenAssemblyJnjNx100::OnReportStart() {
  flags_ = 0;
  // False comes before true so that a cycle still running is ended before the new one begins.
  EmitBool(tvkRunning, false);
  EmitBool(tvkRunning, true);
  EmitBool(tvkSucceeded, false);
  // The report's arrival stands for its start until its start line comes;
  // taken as a date, so that no text of some locale stands between.
  EmitValue(CTokenValueDateTimeStart(COleDateTime::GetCurrentTime().m_dt));
}

void CTokenAssemblyJnjNx100::OnSample(ULONG seconds, const std::vector<std::string>& columns) {
  for (const SampleColumn& entry : kSampleColumns) {
    // Short lines are allowed: a sensor whose column is missing is left out, as with "20\tVak",
    // which gives only stage and time.
    if (entry.column < columns.size()) {
      AddValue(CTokenValueSensorString(entry.sensor, columns[entry.column].c_str(), entry.factor, entry.offset));
    }
  }
  if (columns.size() > 1) AddValue(CTokenValueStageExt(columns[1].c_str(), kUtf8));
  // The time span is in days: second 10 becomes 10 / 86400. AddValue gathers all values of the
  // line into one token, which MatchLine flushes.
  AddValue(CTokenValueTimeSpan(static_cast<double>(seconds) / 86400.0));
}

void CTokenAssemblyJnjNx100::OnHeader(int header, const std::vector<std::string>& columns) {
  if (header == kReportLine) {
    flags_ |= kEcho;
    return;
  }
  // A header without a value column gives no value, though its line is still echoed when echo is
  // on.
  if (header == kNoHeader || columns.size() < 2) return;
  const char* value = columns[1].c_str();
  switch (header) {
    case kSerialLine: EmitValue(CTokenValueDeviceId(value, kUtf8)); break;
    case kCycleNumberLine: EmitValue(CTokenValueCycleCounter(value)); break;
    case kChosenCycleLine: EmitValue(CTokenValueProgramName(value, kUtf8)); break;
    case kStartLine: EmitValue(CTokenValueDateTimeStart(DateTimeOf(columns).c_str(), kGerman)); break;
    case kEndLine: EmitValue(CTokenValueDateTimeEnd(DateTimeOf(columns).c_str(), kGerman)); break;
    case kStatusLine:
      EmitValue(CTokenValueResult(value, kUtf8));
      // Success is only ever raised here; any other status leaves the false sent at the report's
      // start.
      if (Upper(columns[1]).find("OK") != std::string::npos) EmitBool(tvkSucceeded, true);
      break;
    default: break;
  }
}

}  // namespace kelo::parsers::nx100
