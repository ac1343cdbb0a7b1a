/*
 * Turns the callbacks of the lenient XML reader into the values of one cycle record per HTML
 * document. Table elements and text go to the formatter, which yields one text line per row, while
 * comments pass through the scanner and become header values or a phase row. The report holder
 * frames all this: it begins at the HTML start, is completed by the control code comment or the
 * HTML end, and is dropped when a new report or a reset comes first. NextToken draws from that
 * holder.
 */
#include "parsers/wnh_lila/parse_data_wnh_lila.h"

#include <cstdlib>
#include <string>

#include "platform/corelib/text/string_helpers.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers::wnh_lila {

using kelo::corelib::CStringHelpers;
namespace {

constexpr LCID kLocaleEnglishUk = 2057;
// With this factor a temperature of 134.5 is stored as 13450.
constexpr double kTemperatureFactor = 100.0;
constexpr double kPressureFactor = 10000.0;
// The chamber pressure is stored relative to the sensor's zero reading.
constexpr double kPressureOffset = -0.013;

// The result ids the device gives a cycle that reached a usable load.
bool IsSucceededResult(LONG id) {
  switch (id) {
    case 1: case 2: case 4: case 5: case 8: case 9: case 10:  // clang-format: the device's list
      return true;
    default:
      return false;
  }
}

// The report writes its numbers in hexadecimal: a counter of "100" is 256 and a serial number of
// "1A" is 26.
ULONG Hex(const std::string& text) { return static_cast<ULONG>(CStringHelpers::ParseHex(text.c_str())); }

// Blanks for the two spaces of HTML the formatter would otherwise count as
// text of their own length.
std::string WithBlanks(std::string text) {
  for (const char* space : {"&nbsp;", "&#x2007;"}) {
    const std::string entity(space);
    // The search resumes one character on, just behind the blank put in, so adjacent entities are
    // each replaced.
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, entity.size(), " ");
    }
  }
  return text;
}

std::string AttributeOf(const CParseDataXml::Attributes& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

// A text of nothing but blanks becomes empty, which lets the row handling leave out blank lines.
void TrimRight(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

// The literal ampersand option keeps entities such as "&nbsp;" as written in the text, which is
// the form WithBlanks looks for.
CParseDataWnHLiLa::CParseDataWnHLiLa()
    : CParseDataXmlExt(xml_input::kXmlSkipUtf8Bom | xml_input::kXmlLooseAttributes | xml_input::kXmlLiteralAmpersand |
                       xml_input::kXmlLooseTags) {}

// The base class gets the log as well; the pointer kept here serves this class's own messages and
// may be null, so it is tested before each use.
void CParseDataWnHLiLa::SetLog(CParserLog* log) {
  CParseDataXmlExt::SetLog(log);
  log_ = log;
}

void CParseDataWnHLiLa::DropOpenReport(const char* why) {
  // With no report open nothing is dropped or logged, so a reset after a completed report stays
  // silent.
  if (!report_.IsOpen()) return;
  report_.Drop(*this);
  if (log_ != nullptr) log_->Report(std::string("an unfinished report gives no record: ") + why);
}

// The end of the cycle; after the end-of-data comment the report's end
// ends nothing more.
void CParseDataWnHLiLa::CompleteReport() {
  // Emitted before Complete, so that the end of the cycle still belongs to the report being
  // closed.
  EmitValue(CTokenValueRunning(false));
  if (report_.IsOpen() && report_.Complete(*this) == CHeldDocument::Outcome::kTooLarge && log_ != nullptr) {
    log_->Report("a report with more than " + std::to_string(CHeldDocument::kMaxHeldTokens) + " values gives no record");
  }
}

bool CParseDataWnHLiLa::OnElementStart(const std::string& name, const Attributes& attributes) {
  if (name == "HTML") {
    // The drop has to come before Begin; afterwards it would hit the new report instead of the
    // unfinished one.
    DropOpenReport("a new report began");
    report_.Begin(*this);
    // False before true ends a cycle that may still be running before the new one starts.
    EmitValue(CTokenValueRunning(false));
    EmitValue(CTokenValueRunning(true));
    start_time_taken_ = false;
  } else if (name == "TABLE") {
    formatter_.BeginTable();
    formatter_.SetWidth(AttributeOf(attributes, "WIDTH"));
  } else if (name == "TR") {
    formatter_.BeginRow();
    formatter_.SetAlignment(AttributeOf(attributes, "ALIGN"));
  } else if (name == "TD") {
    formatter_.BeginCell();
    formatter_.SetColumnSpan(AttributeOf(attributes, "COLSPAN"));
  } else if (name == "HR") {
    formatter_.AddRule();
  }
  return true;
}

bool CParseDataWnHLiLa::OnElementText(const std::string& text) {
  formatter_.AddText(WithBlanks(text));
  return true;
}

bool CParseDataWnHLiLa::OnElementEnd(const std::string& name) {
  if (name == "HTML") {
    CompleteReport();
  } else if (name == "TABLE") {
    formatter_.EndTable();
  } else if (name == "TD") {
    formatter_.EndCell();
  } else if (name == "TR") {
    // The row is formatted while its cells are still there, so this comes before EndRow.
    std::string line = formatter_.FormatRow();
    TrimRight(line);
    if (!line.empty()) EmitValue(CTokenValueText(line.c_str(), kTrimRight));
    formatter_.EndRow();
  }
  return true;
}

bool CParseDataWnHLiLa::OnXmlComment(const std::string& text) {
  // Ordinary remarks fail the scan and are passed over; an empty comment passes it but has no
  // pairs to take.
  if (!comment_.Scan(text)) return true;
  // This name marks a phase row, and header names in the same comment are then not looked at.
  if (comment_.Has("SubPhaseIndex")) {
    TakePhaseRow();
    return true;
  }
  // The map hands out names in byte order, not as written: CycleResult comes before CycleResultId,
  // and StartTime after EndTime.
  for (const auto& [name, value] : comment_.GetAttributes()) TakeHeaderValue(name, value);
  return true;
}

bool CParseDataWnHLiLa::OnXmlReset() {
  DropOpenReport("its document broke off");
  // Closes a table the broken document may have left open in the formatter.
  formatter_.EndTable();
  return true;
}

void CParseDataWnHLiLa::TakeHeaderValue(const std::string& name, const std::string& value) {
  if (name == "DeviceSN") {
    EmitValue(CTokenValueDeviceId(Hex(value)));
  } else if (name == "CycleName") {
    EmitValue(CTokenValueProgramName(value.c_str()));
  } else if (name == "CycleCounter") {
    EmitValue(CTokenValueCycleCounter(static_cast<int>(Hex(value))));
  } else if (name == "StartTime") {
    // The first start time of a report wins; the flag is cleared when the next HTML element
    // starts.
    if (start_time_taken_) return;
    start_time_taken_ = true;
    EmitValue(CTokenValueDate(value.c_str(), kLocaleEnglishUk, tvkDateTimeStart));
  } else if (name == "EndTime") {
    EmitValue(CTokenValueDate(value.c_str(), kLocaleEnglishUk, tvkDateTimeEnd));
  } else if (name == "CycleResultId") {
    EmitValue(CTokenValueSucceeded(IsSucceededResult(CStringHelpers::ParseHex(value.c_str()))));
  } else if (name == "CycleResult") {
    EmitValue(CTokenValueResult(value.c_str()));
  } else if (name == "Original_Data_Control_Code") {
    CompleteReport();
  }
}

// The flushes before and after keep the row's values together and apart from their neighbours.
void CParseDataWnHLiLa::TakePhaseRow() {
  FlushToken();
  AddValue(CTokenValueSensorString(kTemperatureSensor, comment_.Get("PhaseIntTemp").c_str(), kTemperatureFactor, 0.0));
  AddValue(CTokenValueSensorString(kPressureSensor, comment_.Get("PhaseIntPress").c_str(), kPressureFactor,
                                   kPressureOffset));
  // An empty or unreadable index counts as the phase's first sub-phase.
  if (std::strtol(comment_.Get("SubPhaseIndex").c_str(), nullptr, 10) == 0) {
    // Rows with another index add no stage, so a phase is named once, at its first sub-phase.
    AddValue(CTokenValueStageExt(comment_.Get("PhaseName").c_str()));
  }
  // The elapsed time places the row's samples; one too large for the time line leaves the row
  // without any.
  EmitValue(CTokenValueTimeSpan(comment_.Get("ElapsedTime").c_str(), nullptr, nullptr));
  FlushToken();
}

}  // namespace kelo::parsers::wnh_lila
