#include "parsers/mmm_xml/parse_data_mmm_java.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value.h"
#include "parsers/mmm_xml/charge_time.h"
#include "parsers/mmm_xml/mmm_sensors.h"
#include "parsers/mmm_xml/parser_strings.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::mmm {

using kelo::corelib::MakeManaged;

namespace {

using java_stream::JavaValue;
using java_stream::JavaValueKind;

constexpr std::size_t kMaxCycleValues = 4096;
constexpr std::size_t kMaxErrors = 4096;
constexpr std::size_t kMaxColumns = 64;
constexpr std::size_t kMaxColumnValues = 1u << 16;
// Column 0 is the time, then at most three sensors.
constexpr std::size_t kMaxSampleColumns = 4;

const std::string kCharge = std::string("Object|") + CParseDataMmmJava::kChargeClass;
const std::string kCycleItem = kCharge + "|cycleValues|Object|java.util.Hashtable|";
const std::string kColumn = kCharge + "|sensorValues|Object|java.util.Vector|elementData|Array|Object";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool IsCycleItem(const std::string& path) {
  if (path.compare(0, kCycleItem.size(), kCycleItem) != 0) return false;
  const std::string kind = path.substr(kCycleItem.size());
  return kind == "String" || kind == "Object" || kind == "Reference" || kind == "Array";
}

bool IsNumber(const JavaValue& value) {
  switch (value.kind) {
    case JavaValueKind::kUInt8:
    case JavaValueKind::kUInt16:
    case JavaValueKind::kUInt32:
    case JavaValueKind::kUInt64:
    case JavaValueKind::kBoolean:
      return true;
    default:
      return false;
  }
}

// A whole number as the stream wrote it: an int or a long (taken as signed
// in its own width), or a float or double cut toward zero.
std::int64_t WholeOf(const JavaValue& value) {
  switch (value.kind) {
    case JavaValueKind::kUInt32: return static_cast<std::int32_t>(value.number);
    case JavaValueKind::kFloat:
    case JavaValueKind::kDouble: return static_cast<std::int64_t>(value.real);
    default: return static_cast<std::int64_t>(value.number);
  }
}

// The text of a value in the installation's ANSI page (strings are
// modified UTF-8 in the stream).
std::string TextOf(const JavaValue& value) {
  if (value.kind == JavaValueKind::kString) return kelo::text::Utf8ToAnsi(value.bytes);
  return value.ToText();
}

struct Caption {
  const char* key;
  unsigned id;
  bool date;
};

// The summary rows in their order; "airDetectorTemp" is never shown.
constexpr Caption kCaptions[] = {
    {"batchName", 2001, false},    {"cycleCompletedBy", 2002, false}, {"deltadruck", 2003, false},
    {"deltadruck2", 2004, false},  {"deltadrucknominal", 2005, false}, {"evakanz", 2006, false},
    {"evakkamdrmax", 2007, false}, {"evakkamdrmin", 2008, false},     {"f0Value", 2009, false},
    {"firm1", 2010, false},        {"firm2", 2011, false},            {"footermiddle", 2012, false},
    {"lastbd", 2013, true},        {"lastbd_no", 2014, false},        {"lastvak", 2015, true},
    {"lastvak_no", 2016, false},   {"nextwart", 2017, false},         {"programNo", 2018, false},
    {"sterinr", 2020, false},      {"swVersion", 2021, false},        {"userID", 2022, false},
    {"vakevakzeit", 2023, false},
};
constexpr unsigned kIdsSteamSpy = 2019;
constexpr unsigned kIdsSteamSpyPassed = 5000;
constexpr unsigned kIdsSteamSpyFailed = 5001;
constexpr unsigned kIdsErrorCode = 4000;
constexpr unsigned kIdsStageCode = 3200;

constexpr unsigned kNamedErrors[] = {50026, 50051};
constexpr unsigned kNamedStages[] = {10, 20, 30, 40, 50, 60, 70, 90, 100, 130, 140, 150, 160, 170};

std::string Formatted(unsigned format_id, unsigned code) {
  char text[128];
  std::snprintf(text, sizeof text, Text(format_id).c_str(), static_cast<unsigned long>(code));
  return text;
}

// The device's text of a code: its own string when the table has one,
// else the general format with the code.
std::string CodeText(unsigned code, std::span<const unsigned> named, long shift, unsigned general) {
  if (std::find(named.begin(), named.end(), code) != named.end()) {
    std::string text = Text(static_cast<unsigned>(static_cast<long>(code) + shift));
    if (!text.empty()) return text;
  }
  return Formatted(general, code);
}

}  // namespace

CParseDataMmmJava::CParseDataMmmJava()
    : reader_(*this, [this](const std::string& line) { Log(line); }) {}

void CParseDataMmmJava::SetLog(CParserLog* log) {
  log_ = log;
  SetHelperLog(log);
}

void CParseDataMmmJava::Log(const std::string& text) {
  if (log_ != nullptr) log_->Report("Mmm: " + text);
}

bool CParseDataMmmJava::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr || count == 0) return true;
  const std::size_t before = GetQueuedCount();
  reader_.Put(bytes, count);
  if (GetQueuedCount() == before) EmitBool(tvkNop, false);
  return true;
}

void CParseDataMmmJava::RestartStream() { reader_.Reset(); }

void CParseDataMmmJava::ClearCharge() {
  in_charge_ = false;
  field_ = Field::kNone;
  cycle_.clear();
  cycle_items_ = 0;
  pending_key_.clear();
  errors_.clear();
  columns_.clear();
}

void CParseDataMmmJava::OnStreamBegin() {
  path_.clear();
  ClearCharge();
}

void CParseDataMmmJava::OnStreamEnd(java_stream::JavaStreamEnd /*end*/, std::size_t /*open_events*/) {
  if (in_charge_) Log("the stream ended inside a charge; the charge is not recorded");
  path_.clear();
  ClearCharge();
}

std::string CParseDataMmmJava::Path() const {
  std::string text;
  for (const std::string& name : path_) text += (text.empty() ? "" : "|") + name;
  return text;
}

void CParseDataMmmJava::OnEvent(const java_stream::JavaStreamEvent& event) {
  if (event.IsOpen()) {
    path_.push_back(event.PathName());
    Open(Path());
  }
  if (event.value && in_charge_) Take(Path(), *event.value);
  if (!event.IsClose() || path_.empty()) return;
  const std::string path = Path();
  if (path == kCharge && in_charge_) {
    WriteRecord();
    ClearCharge();
  } else if (path == kCharge + "|barcodeValues" || path == kCharge + "|cycleValues" ||
             path == kCharge + "|errorValues" || path == kCharge + "|sensorValues") {
    field_ = Field::kNone;
  }
  path_.pop_back();
}

void CParseDataMmmJava::Open(const std::string& path) {
  if (path == kCharge) {
    ClearCharge();
    in_charge_ = true;
    return;
  }
  if (!in_charge_) return;
  if (path == kCharge + "|barcodeValues") {
    field_ = Field::kBarcodes;
  } else if (path == kCharge + "|cycleValues") {
    field_ = Field::kCycle;
  } else if (path == kCharge + "|errorValues") {
    field_ = Field::kErrors;
  } else if (path == kCharge + "|sensorValues") {
    field_ = Field::kSensors;
  } else if (field_ == Field::kCycle && IsCycleItem(path)) {
    ++cycle_items_;
  } else if (field_ == Field::kSensors && path == kColumn) {
    if (columns_.size() < kMaxColumns) {
      columns_.emplace_back();
    } else {
      Log("the charge holds more sensor columns than " + std::to_string(kMaxColumns) + "; the rest is dropped");
    }
  }
}

void CParseDataMmmJava::Take(const std::string& path, const Value& value) {
  switch (field_) {
    case Field::kCycle:
      TakeCycleValue(path, value);
      break;
    case Field::kErrors:
      if (Contains(path, "|value") && !value.IsEmpty() && errors_.size() < kMaxErrors) errors_.push_back(value);
      break;
    case Field::kSensors:
      if (!columns_.empty() && !value.IsEmpty() &&
          (Contains(path, "|value") || Contains(path, "|java.util.Calendar|time")) &&
          columns_.back().size() < kMaxColumnValues) {
        columns_.back().push_back(value);
      }
      break;
    default:
      break;
  }
}

// The hash table holds its items as keys and values in turn.
void CParseDataMmmJava::TakeCycleValue(const std::string& path, const Value& value) {
  if (cycle_items_ == 0) return;
  if (cycle_items_ % 2 == 1) {
    const std::string key = TextOf(value);
    pending_key_ = key == "rawData" ? std::string() : key;
    return;
  }
  if (pending_key_.empty()) return;
  // A text the stream held already comes as a reference whose close carries
  // it; a reference to an object brings its value in the replayed fields.
  const bool referenced_text = path == kCycleItem + "Reference" && !value.IsEmpty();
  if (!referenced_text && !Contains(path, "|value") && !Contains(path, "|String") &&
      !Contains(path, "|java.util.Calendar|time")) {
    return;
  }
  if (cycle_.size() < kMaxCycleValues || cycle_.count(pending_key_) != 0) {
    cycle_[pending_key_] = value;
  } else {
    Log("the charge holds more cycle values than " + std::to_string(kMaxCycleValues) + "; the rest is dropped");
  }
  pending_key_.clear();
}

const JavaValue* CParseDataMmmJava::Cycle(const std::string& key) const {
  const auto found = cycle_.find(key);
  return found == cycle_.end() || found->second.IsEmpty() ? nullptr : &found->second;
}

std::string CParseDataMmmJava::CycleText(const std::string& key) const {
  const JavaValue* value = Cycle(key);
  return value != nullptr ? TextOf(*value) : std::string();
}

void CParseDataMmmJava::WriteRecord() {
  if (cycle_.empty()) {
    Log("a charge without cycle values is not recorded");
    return;
  }
  WriteStart();
  WriteTable();
  WriteErrors();
  WriteSamples();
  WriteEnd();
}

void CParseDataMmmJava::WriteStart() {
  FlushToken();
  EmitValue(CTokenValueRunning(true));
  if (const JavaValue* id = Cycle("fabriknr")) AddValue(CTokenValueDeviceId(TextOf(*id).c_str(), CP_THREAD_ACP));
  if (const JavaValue* number = Cycle("chargnr")) AddValue(CTokenValueCycleCounter(TextOf(*number).c_str()));
  if (const JavaValue* program = Cycle("programmname")) {
    AddValue(CTokenValueProgramName(TextOf(*program).c_str(), CP_THREAD_ACP));
  }
  if (const JavaValue* start = Cycle("chargstart")) {
    AddValue(CTokenValueDate(LocalDate(WholeOf(*start) / 1000).m_dt, tvkDateTimeStart));
  }
  FlushToken();
}

void CParseDataMmmJava::WriteTable() {
  auto table = MakeManaged<CSpreadSheetParserExt>();
  for (const Caption& caption : kCaptions) {
    const JavaValue* value = Cycle(caption.key);
    if (value == nullptr) continue;
    const long row = static_cast<long>(table->GetRowCount());
    std::string shown = TextOf(*value);
    if (caption.date) shown = LocalDate(WholeOf(*value) / 1000).Format(Text(kIdsTableDateTime).c_str()).GetString();
    if (shown.empty()) continue;
    table->SetCell(row, 0, Text(caption.id).c_str());
    table->SetCell(row, 1, shown.c_str());
  }
  const JavaValue* spy = Cycle("steamSpyPresent");
  if (spy != nullptr && spy->kind == JavaValueKind::kBoolean && spy->number != 0) {
    const JavaValue* result = Cycle("steamSpyResult");
    const bool passed = result != nullptr && result->kind == JavaValueKind::kBoolean && result->number != 0;
    const long row = static_cast<long>(table->GetRowCount());
    table->SetCell(row, 0, Text(kIdsSteamSpy).c_str());
    table->SetCell(row, 1, Text(passed ? kIdsSteamSpyPassed : kIdsSteamSpyFailed).c_str());
  }
  if (table->GetRowCount() > 0) {
    table->AddTextToken(this, CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kSkipEmpty);
  }
}

void CParseDataMmmJava::WriteErrors() {
  for (std::size_t i = 0; i < errors_.size(); ++i) {
    if (i == 0) EmitValue(CTokenValueText(""));
    const auto code = static_cast<unsigned>(WholeOf(errors_[i]));
    EmitValue(CTokenValueText(CodeText(code, kNamedErrors, -46000, kIdsErrorCode).c_str(), kTrimBoth, CP_THREAD_ACP));
  }
}

void CParseDataMmmJava::WriteSamples() {
  // The stage of a sample, by its index; a charge names no more stages than
  // it holds entries.
  std::map<std::size_t, unsigned> stages;
  const JavaValue* stage_count = Cycle("stageCount");
  const std::int64_t count = stage_count != nullptr ? WholeOf(*stage_count) : 0;
  const std::int64_t bound = std::min<std::int64_t>(count, static_cast<std::int64_t>(cycle_.size()));
  for (std::int64_t k = 0; k < bound; ++k) {
    const JavaValue* index = Cycle("stageIdx:" + std::to_string(k));
    const JavaValue* stage = Cycle("stage:" + std::to_string(k));
    if (index != nullptr && stage != nullptr && IsNumber(*index) && WholeOf(*index) >= 0) {
      stages[static_cast<std::size_t>(WholeOf(*index))] = static_cast<unsigned>(WholeOf(*stage));
    }
  }
  const JavaValue* sensor_count = Cycle("sensorCount");
  const std::int64_t sensors = sensor_count != nullptr ? WholeOf(*sensor_count) : 0;
  const std::size_t used = sensors < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(sensors) + 1, kMaxSampleColumns);
  if (used == 0) return;
  // Column 1 is the pressure, columns 2 and 3 temperatures.
  static const struct {
    const char* sensor;
    float factor;
  } kColumns[] = {{kChargeSensors[1].identifier, 1}, {kChargeSensors[0].identifier, 10}, {kChargeSensors[2].identifier, 10}};
  FlushToken();
  for (std::size_t row = 0;; ++row) {
    std::size_t found = 0;
    for (std::size_t column = 0; column < used; ++column) {
      if (column < columns_.size() && row < columns_[column].size()) ++found;
    }
    // A row that lacks a value of a column ends the samples; its other
    // values are not written, so no sample is made up or shifted.
    if (found < used) break;
    AddValue(CTokenValueDate(LocalDate(WholeOf(columns_[0][row]) / 1000).m_dt, tvkDateTime));
    for (std::size_t column = 1; column < used; ++column) {
      const JavaValue& value = columns_[column][row];
      const float reading = value.kind == JavaValueKind::kFloat || value.kind == JavaValueKind::kDouble
                                ? static_cast<float>(value.real)
                                : static_cast<float>(WholeOf(value));
      AddValue(CTokenValueSensorFloat(kColumns[column - 1].sensor, reading, kColumns[column - 1].factor, 0));
    }
    const auto stage = stages.find(row);
    if (stage != stages.end()) {
      AddValue(CTokenValueStageExt(CodeText(stage->second, kNamedStages, 3000, kIdsStageCode).c_str(),
                                   CP_THREAD_ACP));
    }
    FlushToken();
  }
}

void CParseDataMmmJava::WriteEnd() {
  const JavaValue* result = Cycle("res");
  const bool succeeded = result != nullptr && result->kind == JavaValueKind::kBoolean && result->number != 0;
  EmitBool(tvkSucceeded, succeeded);
  EmitValue(CTokenValueResult(Text(succeeded ? kIdsResultOk : kIdsResultNotOk).c_str(), CP_THREAD_ACP));
  if (const JavaValue* end = Cycle("chargende")) {
    EmitValue(CTokenValueDate(LocalDate(WholeOf(*end) / 1000).m_dt, tvkDateTimeEnd));
  }
  EmitValue(CTokenValueRunning(false));
}

}  // namespace kelo::parsers::mmm
