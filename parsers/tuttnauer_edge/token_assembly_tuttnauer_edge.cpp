/*
 * Turns the lines of a sterilization printout into token values for the parser framework. A table
 * of expressions tells the kinds of line apart, and OnMatch hands each captured group to the
 * handler of its kind. Numbered groups must come before group 0, the whole line, because that call
 * records the line as the previous one. Several handlers depend on this record, since the same
 * text means different things after different lines. A Date line opens a cycle, and a separator
 * after the operator line closes it.
 */
#include "parsers/tuttnauer_edge/token_assembly_tuttnauer_edge.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/token_value.h"
#include "parsers/tuttnauer_edge/tuttnauer_edge_family.h"

namespace kelo::parsers::edge {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenAssemblyRegEx;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeleteSensor;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueSucceeded;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeSpan;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::edge::kSensors;
using kelo::parsers::kTrimRight;

namespace {

// Dates and times of the printout are day/month/year.
constexpr LCID kPrintoutLocale = 0x809;
// The degree sign as the UTF-8 filter leaves it (Western European ANSI).
#define DEGREE "\xB0"

struct Expression {
  int id;
  const char* pattern;
};

// The handlers go by the group numbers of these patterns: "Heating   00:05:10  210.3  121.4" gives
// stage, time and the two readings as groups 1 to 4 of kDataRow. kOther fits any line, so it
// stands last, behind the specific patterns.
constexpr Expression kExpressions[] = {
    {CTokenAssemblyTuttnauerEdge::kCycleNumber, "^\\s*(?:KeloCycle)\\s*:\\s*([0-9,\\.]+).*$"},
    {CTokenAssemblyTuttnauerEdge::kSeparator, "^\\s*_{21}.*$"},
    {CTokenAssemblyTuttnauerEdge::kDate, "^\\s*(?:Date|Datum)\\s*:\\s*(\\d+/\\d+/\\d+).*$"},
    {CTokenAssemblyTuttnauerEdge::kTime, "^\\s*(?:Time|Zeit)\\s*:\\s*(\\d+:\\d+).*$"},
    {CTokenAssemblyTuttnauerEdge::kSerialNumber, "^\\s*(?:Ser\\.\\s*Num|Ser\\.\\s*Nr\\.)\\s*:\\s*(.*)$"},
    {CTokenAssemblyTuttnauerEdge::kCycleCount, "^\\s*(?:Cycle\\sNum|Zyklus-Nr\\.)\\s*:\\s*([0-9,\\.]+).*$"},
    {CTokenAssemblyTuttnauerEdge::kColumns,
     "^\\s*(?:Time|Zeit)\\s+(kPa|mBar|" DEGREE "C)\\s+(kPa|mBar|" DEGREE "C)*.*$"},
    {CTokenAssemblyTuttnauerEdge::kDataRow, "^(\\D*)(\\d+:\\d+:\\d+)\\s+(\\d+[,.]\\d+)\\s+(\\d+[,.]\\d+).*$"},
    {CTokenAssemblyTuttnauerEdge::kStatus, "^\\s*(?:Status)\\s*:\\s*(.*)$"},
    {CTokenAssemblyTuttnauerEdge::kCycleError, "^\\s*(?:Cycle\\s*Error|Zyklusfehler)\\s*:\\s*.*$"},
    {CTokenAssemblyTuttnauerEdge::kOperator, "^\\s*(?:Operator|Benutzer)\\s*:\\s*.*$"},
    {CTokenAssemblyTuttnauerEdge::kOther, "^.*$"},
};

// The unsigned parameter matters for the degree sign, whose byte would be negative as a signed
// char, a value tolower does not accept.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool Contains(const std::string& text, const char* word) { return Lower(text).find(Lower(word)) != std::string::npos; }

// Treats both marks as grouping, whichever is printed: 1,234 and 1.234 both give 1234.
std::string WithoutSeparators(const char* text) {
  std::string digits;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '.' && *p != ',') digits += *p;
  }
  return digits;
}

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CTokenAssemblyTuttnauerEdge::CTokenAssemblyTuttnauerEdge(CComParser* parser)
    : CTokenAssemblyRegEx(kNoLimit, parser) {
  for (const Expression& row : kExpressions) AddExpression(row.pattern, row.id);
}

void CTokenAssemblyTuttnauerEdge::EmitLine(const char* text) { EmitValue(CTokenValueText(text, kTrimRight)); }

// The keys are group numbers of kDataRow: 3 is the first reading, 4 the second. OnDate calls this
// for a new cycle, so that the column header of an earlier printout has no effect on it.
void CTokenAssemblyTuttnauerEdge::ResetColumns() {
  columns_.clear();
  columns_[4] = kSensors[0].identifier;
  columns_[3] = kSensors[1].identifier;
}

// A handler returns true when the line must not be written as text here, because it has written
// the line itself or the line is to be left out, as with the cycle number.
void CTokenAssemblyTuttnauerEdge::OnMatch(const char* text, int id, int group) {
  bool consumed = false;
  switch (id) {
    case kCycleNumber: consumed = OnCycleNumber(text, group); break;
    case kSeparator: consumed = OnSeparator(text, group); break;
    case kDate: consumed = OnDate(text, group); break;
    case kTime: consumed = OnTime(text, group); break;
    case kSerialNumber: consumed = OnSerialNumber(text, group); break;
    case kCycleCount: consumed = OnCycleCount(text, group); break;
    case kColumns: consumed = OnColumns(text, group); break;
    case kDataRow: consumed = OnDataRow(text, group); break;
    case kStatus: consumed = OnStatus(text, group); break;
    case kOther: consumed = OnOtherLine(text, group); break;
    default: break;  // the error and operator lines only become text
  }
  // last_id_ stays as it is until the whole line arrives, so handlers of numbered groups still see
  // the line before.
  if (group != 0) return;
  if (!consumed) EmitLine(text);
  last_id_ = id;
  last_line_ = text;
}

bool CTokenAssemblyTuttnauerEdge::OnCycleNumber(const char* text, int group) {
  if (group == 1) cycle_number_ = WithoutSeparators(text);
  return true;
}

// Ends the cycle just after the operator line; elsewhere a separator is ordinary text. The line is
// written before the cycle stops, so that it still falls within it.
bool CTokenAssemblyTuttnauerEdge::OnSeparator(const char* text, int group) {
  if (group != 0 || last_id_ != kOperator) return false;
  EmitLine(text);
  EmitValue(CTokenValueRunning(false));
  return true;
}

bool CTokenAssemblyTuttnauerEdge::OnDate(const char* text, int group) {
  if (group != 1) return false;
  error_text_.clear();
  LONG known = GetParser() != nullptr ? GetParser()->GetLastCycleNumber() : -1;
  long announced = std::atol(cycle_number_.c_str());
  // Zero on either side means there is no number to compare, and the cycle counts as new. With 77
  // known and 77 announced, the function leaves before a cycle starts.
  bool repeated = known != 0 && announced != 0 && known == announced;
  cycle_number_.clear();
  if (repeated) return false;
  // Stops a cycle whose end was not printed before the new one starts. Success is then withdrawn
  // until a status line reports it, so a cycle cut short ends as cancelled.
  EmitValue(CTokenValueRunning(false));
  EmitValue(CTokenValueRunning(true));
  EmitValue(CTokenValueSucceeded(false));
  ResetColumns();
  EmitValue(CTokenValueDateStart(text, kPrintoutLocale));
  // The separator above the date came before the cycle started, so it is written again as part of
  // the new one.
  if (last_id_ == kSeparator) EmitLine(last_line_.c_str());
  return false;
}

// Start and end share one label: after a data row the time is the end, otherwise the start.
bool CTokenAssemblyTuttnauerEdge::OnTime(const char* text, int group) {
  if (group != 1) return false;
  if (last_id_ == kDataRow) {
    EmitValue(CTokenValueTimeEnd(text, kPrintoutLocale));
  } else {
    EmitValue(CTokenValueTimeStart(text, kPrintoutLocale));
  }
  return false;
}

bool CTokenAssemblyTuttnauerEdge::OnSerialNumber(const char* text, int group) {
  if (group == 1) EmitValue(CTokenValueDeviceId(text));
  return false;
}

bool CTokenAssemblyTuttnauerEdge::OnCycleCount(const char* text, int group) {
  if (group == 1) EmitValue(CTokenValueCycleCounter(WithoutSeparators(text).c_str()));
  return false;
}

bool CTokenAssemblyTuttnauerEdge::OnColumns(const char* text, int group) {
  std::string unit = text;
  // The first unit picks the sensor for group 3 and removes those it rules out: kPa selects
  // Sensor02 and deletes "Sensor03:Sensor04". A degree unit removes none.
  if (group == 1) {
    if (Contains(unit, "kPa")) {
      columns_[3] = kSensors[1].identifier;
      EmitValue(CTokenValueDeleteSensor((std::string(kSensors[2].identifier) + ":" + kSensors[3].identifier).c_str()));
    } else if (Contains(unit, "mBar")) {
      columns_[3] = kSensors[3].identifier;
      EmitValue(CTokenValueDeleteSensor((std::string(kSensors[1].identifier) + ":" + kSensors[2].identifier).c_str()));
    } else if (Contains(unit, DEGREE "C")) {
      columns_[3] = kSensors[2].identifier;
    }
  } else if (group == 2) {
    if (Contains(unit, DEGREE "C") && !Contains(unit, "kPa") && !Contains(unit, "mBar")) {
      columns_[4] = kSensors[0].identifier;
    }
  }
  return false;
}

// AddValue gathers the parts of a row and FlushToken sends them off at group 0, so stage, time and
// readings form one token.
bool CTokenAssemblyTuttnauerEdge::OnDataRow(const char* text, int group) {
  switch (group) {
    case 4:
    case 3: {
      auto column = columns_.find(group);
      if (column != columns_.end()) AddValue(CTokenValueSensorString(column->second.c_str(), text, 10.0, 0.0));
      break;
    }
    case 2: {
      std::vector<std::string> parts(3);
      std::size_t i = 0;
      for (const char* p = text; *p != '\0' && i < parts.size(); ++p) {
        if (*p == ':') {
          ++i;
        } else {
          parts[i] += *p;
        }
      }
      // The text was split hours first, 00:05:10 into 00, 05 and 10, but the parts are passed
      // seconds first.
      AddValue(CTokenValueTimeSpan(parts[2].c_str(), parts[1].c_str(), parts[0].c_str()));
      break;
    }
    case 1: {
      std::string stage = Trim(text);
      if (!stage.empty()) AddValue(CTokenValueStageExt(stage.c_str()));
      break;
    }
    case 0:
      FlushToken();
      break;
    default:
      break;
  }
  return false;
}

bool CTokenAssemblyTuttnauerEdge::OnStatus(const char* text, int group) {
  if (group != 1) return false;
  std::string status = text;
  if (Contains(status, "Successful") || Contains(status, "Erfolgreich")) EmitValue(CTokenValueSucceeded(true));
  std::string result = status;
  // An empty status leaves the error text alone, without the dash.
  if (!error_text_.empty()) result = status.empty() ? error_text_ : status + " - " + error_text_;
  EmitValue(CTokenValueResult(result.c_str()));
  return false;
}

// An unlabelled line is understood by the one before it. Just the first line after the error label
// counts, since it then becomes the previous line itself. The error is sent at once, so the result
// holds it even if no status follows.
bool CTokenAssemblyTuttnauerEdge::OnOtherLine(const char* text, int group) {
  if (group != 0) return false;
  if (last_id_ == kCycleCount) {
    EmitValue(CTokenValueProgramName(text));
  } else if (last_id_ == kCycleError) {
    error_text_ = Trim(text);
    EmitValue(CTokenValueResult(error_text_.c_str()));
  }
  return false;
}

}  // namespace kelo::parsers::edge
