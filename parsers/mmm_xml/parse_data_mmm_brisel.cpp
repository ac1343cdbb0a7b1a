#include "parsers/mmm_xml/parse_data_mmm_brisel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "parsers/framework/token_value.h"
#include "parsers/mmm_xml/charge_time.h"
#include "parsers/mmm_xml/mmm_sensors.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::mmm {

using kelo::corelib::MakeManaged;

namespace {

enum BriselTag : int {
  kRoot = 1,
  kResultEntry = 15,
  kCycleEntry = 18,
  kBatchProcess = 21,
  kBatchResult = 22,
  kBatchSummary = 23,
  kBatchProcessLine = 26,
  kBatchResultLine = 29,
  kBatchSummaryLine = 32,
  kErrors = 8,
  kError = 35,
  kForm = 9,
  kSensors = 11,
  kSensorValues = 38,
  kSensorValue = 41,
  kStage = 47,
};

struct TagPath {
  const char* path;
  int id;
};

constexpr TagPath kTags[] = {
    {"MMM_SimSocket", kRoot},
    {"MMM_SimSocket|CycleData_Formular|Entry", kResultEntry},
    {"MMM_SimSocket|CycleData_Full|Entry", kCycleEntry},
    {"MMM_SimSocket|Documentation|BatchProcess", kBatchProcess},
    {"MMM_SimSocket|Documentation|BatchProcess|Line", kBatchProcessLine},
    {"MMM_SimSocket|Documentation|BatchResult", kBatchResult},
    {"MMM_SimSocket|Documentation|BatchResult|Line", kBatchResultLine},
    {"MMM_SimSocket|Documentation|BatchSummary", kBatchSummary},
    {"MMM_SimSocket|Documentation|BatchSummary|Line", kBatchSummaryLine},
    {"MMM_SimSocket|Errors", kErrors},
    {"MMM_SimSocket|Errors|Error", kError},
    {"MMM_SimSocket|Form", kForm},
    {"MMM_SimSocket|Sensors", kSensors},
    {"MMM_SimSocket|Sensors|Values", kSensorValues},
    {"MMM_SimSocket|Sensors|Values|Value", kSensorValue},
    {"MMM_SimSocket|Stages|StageList|Stage", kStage},
};

int TagOf(const std::string& path) {
  for (const TagPath& tag : kTags) {
    if (path == tag.path) return tag.id;
  }
  return 0;
}

constexpr double kTemperatureFactor = 10;
constexpr std::size_t kSensorsPerKind = 6;

std::string Trim(const std::string& text, const char* trailing) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(trailing);
  return last == std::string::npos || last < first ? std::string() : text.substr(first, last - first + 1);
}

std::string Attribute(const CParseDataXml::Attributes& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : Trim(found->second, " \t\r\n");
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A decimal number of milliseconds other than 0.
std::optional<COleDateTime> DateOf(const std::string& text) {
  const std::optional<std::int64_t> milliseconds = ToMilliseconds(text);
  if (!milliseconds || *milliseconds == 0) return std::nullopt;
  const COleDateTime date = LocalDate(*milliseconds / 1000);
  if (date.GetStatus() != COleDateTime::valid) return std::nullopt;
  return date;
}

std::string SingleBlanks(std::string text) {
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return text;
}

}  // namespace

void CParseDataMmmBrisel::ResetDocument() {
  in_document_ = false;
  table_ = nullptr;
  errors_.clear();
  columns_.clear();
  stages_.clear();
  bound_reported_ = false;
}

bool CParseDataMmmBrisel::OnXmlReset() {
  stack_.Clear();
  ResetDocument();
  return CParseDataMmmDocument::OnXmlReset();
}

void CParseDataMmmBrisel::ReportBound(const char* what, std::size_t limit) {
  if (bound_reported_) return;
  bound_reported_ = true;
  Log(std::string("the document holds more ") + what + " than " + std::to_string(limit) + "; the rest is dropped");
}

bool CParseDataMmmBrisel::OnElementStart(const std::string& name, const Attributes& attributes) {
  stack_.Push(name);
  const int tag = TagOf(stack_.GetPath());
  if (tag == kRoot) BeginDocument();
  if (in_document_ && tag != 0) {
    Document(tag, attributes);
    Values(tag, attributes);
  }
  CollectTokens();
  return true;
}

bool CParseDataMmmBrisel::OnElementText(const std::string& text) {
  if (!in_document_ || TagOf(stack_.GetPath()) != kSensorValue || columns_.empty()) return true;
  std::vector<std::string>& values = columns_.back().values;
  if (values.size() < kMaxColumnValues) {
    values.push_back(text);
  } else {
    ReportBound("values in a column", kMaxColumnValues);
  }
  return true;
}

bool CParseDataMmmBrisel::OnElementEnd(const std::string& /*name*/) {
  if (in_document_ && TagOf(stack_.GetPath()) == kRoot) EndDocument();
  stack_.Pop();
  CollectTokens();
  return true;
}

void CParseDataMmmBrisel::BeginDocument() {
  ResetDocument();
  BeginCharge();
  in_document_ = true;
  table_ = MakeManaged<CSpreadSheetParserExt>();
  table_->SetSeparator(" ");
  EmitValue(CTokenValueRunning(true));
}

void CParseDataMmmBrisel::EndDocument() {
  if (table_ && table_->GetRowCount() > 0) table_->AddTextToken(this, 0u);
  table_ = nullptr;
  AssignSensors();
  DeleteUnusedSensors();
  WriteSamples();
  EmitValue(CTokenValueRunning(false));
  EndCharge();
  ResetDocument();
}

void CParseDataMmmBrisel::AddBlankRow() {
  if (table_->GetRowCount() > 0) table_->SetCell(static_cast<long>(table_->GetRowCount()), 0, "");
}

void CParseDataMmmBrisel::AddRow(const std::string& value, const std::string& caption) {
  const std::string shown = Trim(value, " _-");
  if (shown.empty()) return;
  const long row = static_cast<long>(table_->GetRowCount());
  table_->SetCell(row, 0, Trim(caption, " :").c_str());
  table_->SetCell(row, 1, shown.c_str());
}

void CParseDataMmmBrisel::Document(int tag, const Attributes& attributes) {
  switch (tag) {
    case kErrors:
    case kSensors:
    case kBatchProcess:
    case kBatchResult:
    case kBatchSummary:
      AddBlankRow();
      break;
    case kForm:
      AddRow(Attribute(attributes, "MachineType"), Attribute(attributes, "Caption"));
      break;
    case kBatchProcessLine:
    case kBatchResultLine:
    case kBatchSummaryLine:
      AddRow(Attribute(attributes, "Value"), Attribute(attributes, "Caption"));
      break;
    case kError: {
      const std::string code = Attribute(attributes, "ErrorCode");
      if (errors_.count(code) != 0) break;
      if (errors_.size() >= kMaxErrors) {
        ReportBound("error codes", kMaxErrors);
        break;
      }
      errors_.insert(code);
      AddRow(Attribute(attributes, "Text"), code);
      break;
    }
    case kSensorValues:
      if (std::atoi(Attribute(attributes, "ID").c_str()) != 0) AddRow(Attribute(attributes, "Caption"), "-");
      break;
    default:
      break;
  }
}

void CParseDataMmmBrisel::Values(int tag, const Attributes& attributes) {
  switch (tag) {
    case kResultEntry:
      if (Lower(Attribute(attributes, "DocuKey")) == "result") {
        EmitValue(CTokenValueResult(Attribute(attributes, "Value").c_str(), CP_THREAD_ACP));
      }
      break;
    case kCycleEntry: {
      const std::string key = Lower(Attribute(attributes, "Key"));
      const std::string value = Attribute(attributes, "Value");
      if (key == "chargstart" || key == "chargende") {
        const std::optional<COleDateTime> date = DateOf(value);
        if (date) {
          EmitValue(CTokenValueDate(date->m_dt, key == "chargstart" ? tvkDateTimeStart : tvkDateTimeEnd));
        } else {
          Log("the time \"" + value + "\" of \"" + key + "\" is no date; the record keeps none");
        }
      } else if (key == "chargnr") {
        EmitValue(CTokenValueCycleCounter(value.c_str()));
      } else if (key == "fabriknr") {
        EmitValue(CTokenValueDeviceId(value.c_str(), CP_THREAD_ACP));
      } else if (key == "programmname") {
        EmitValue(CTokenValueProgramName(SingleBlanks(value).c_str(), CP_THREAD_ACP));
      } else if (key == "res") {
        EmitBool(tvkSucceeded, value == "true");
      }
      break;
    }
    case kSensorValues:
      if (columns_.size() >= kMaxColumns) {
        ReportBound("columns", kMaxColumns);
        break;
      }
      columns_.push_back({.caption = Attribute(attributes, "Caption"), .unit = Attribute(attributes, "Unit")});
      break;
    case kStage:
      if (stages_.size() < kMaxStages || stages_.count(Attribute(attributes, "DateTime")) != 0) {
        stages_[Attribute(attributes, "DateTime")] = Attribute(attributes, "Caption");
      } else {
        ReportBound("stages", kMaxStages);
      }
      break;
    default:
      break;
  }
}

void CParseDataMmmBrisel::AssignSensors() {
  std::size_t temperatures = 0;
  std::size_t others = 0;
  bool has_time = false;
  for (Column& column : columns_) {
    if (column.unit.empty()) {
      column.is_time = !has_time;
      if (has_time) Log("the column \"" + column.caption + "\" is a second one without unit; it is left out");
      has_time = true;
      continue;
    }
    const bool temperature = Lower(column.unit) == "c";
    std::size_t& count = temperature ? temperatures : others;
    if (count >= kSensorsPerKind) {
      Log("the column \"" + column.caption + "\" is one more of its kind than sensors; it is left out");
      continue;
    }
    column.sensor = kBriselSensors[2 * count + (temperature ? 0 : 1)].identifier;
    column.factor = temperature ? kTemperatureFactor : 1;
    ++count;
  }
}

void CParseDataMmmBrisel::DeleteUnusedSensors() {
  std::set<std::string> unused;
  for (const auto& sensor : kBriselSensors) unused.insert(sensor.identifier);
  for (const Column& column : columns_) {
    if (column.sensor != nullptr) unused.erase(column.sensor);
  }
  if (unused.size() == std::size(kBriselSensors)) return;
  std::string names;
  for (const std::string& name : unused) names += (names.empty() ? "" : ":") + name;
  if (!names.empty()) EmitValue(CTokenValueDeleteSensor(names.c_str()));
}

void CParseDataMmmBrisel::WriteSamples() {
  std::size_t rows = 0;
  const Column* time = nullptr;
  for (const Column& column : columns_) {
    rows = std::max(rows, column.values.size());
    if (column.is_time) time = &column;
  }
  FlushToken();
  for (std::size_t row = 0; row < rows; ++row) {
    if (time != nullptr) {
      const std::string at = row < time->values.size() ? time->values[row] : std::string();
      const std::optional<COleDateTime> date = DateOf(at);
      if (!date) continue;
      AddValue(CTokenValueDate(date->m_dt, tvkDateTime));
      const auto stage = stages_.find(at);
      if (stage != stages_.end()) AddValue(CTokenValueStageExt(stage->second.c_str(), CP_THREAD_ACP));
    }
    for (const Column& column : columns_) {
      if (column.sensor == nullptr || row >= column.values.size()) continue;
      AddValue(CTokenValueSensorString(column.sensor, column.values[row].c_str(), column.factor, 0));
    }
    FlushToken();
  }
}

}  // namespace kelo::parsers::mmm
