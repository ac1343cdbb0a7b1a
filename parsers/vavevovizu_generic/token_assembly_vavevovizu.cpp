/*
 * Turns the protocol's JSON answers into one record per new cycle. The three callbacks share
 * codes_, the path of open containers: OnOpen extends it, OnValue picks a map by it, OnClose acts
 * on the gathered values and then shortens it. The order of the answers matters: the end of the
 * last-cycle block starts the record and writes device values read before it, the
 * critical-parameters block then fills stage_starts_, and the samples of the parametric-data block
 * look their stage up there.
 */
#include "parsers/vavevovizu_generic/token_assembly_vavevovizu.h"

#include <ctime>
#include <iterator>
#include <optional>
#include <span>

#include "platform/corelib/date_time/iso_date_time_parser.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/token_value.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "parsers/vavevovizu_generic/parser_strings.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::vavevovizu {

using kelo::corelib::ParseIsoToUnixMilliseconds;

namespace {

// kRecordSensors in the family header carries the same two identifiers, for Sensor01 and Sensor02;
// a change here has to be made there too.
constexpr char kTemperatureSensor[] = "{ECC287A0-033F-41E8-ACD2-866957FA27BE}";
constexpr char kDosageSensor[] = "{ECC287A1-033F-41E8-ACD2-866957FA27BE}";
constexpr float kSampleFactor = 10.0f;

struct Row {
  UINT label;
  long key;
};
constexpr Row kDeviceRows[] = {{kIdsBuildStandard, kDeviceBuildStandard},
                               {kIdsSoftwareVersion, kDeviceSoftwareVersion},
                               {kIdsMac, kDeviceMac},
                               {kIdsDeviceTime, kDateTime},
                               {kIdsTimeZone, kTimeZone}};
constexpr Row kCycleRows[] = {{kIdsProbeId, kProbeId},
                              {kIdsProbeName, kProbeName},
                              {kIdsIndicatorBatch, kChemicalIndicatorBatch},
                              {kIdsIndicatorExpiry, kChemicalIndicatorExpiryDate},
                              {kIdsDisinfectantBatch, kDisinfectantBatch},
                              {kIdsDisinfectantExpiry, kDisinfectantExpiryDate}};
constexpr Row kOperatorRows[] = {{kIdsCleanOperatorId, kOperatorId}, {kIdsCleanOperatorName, kOperatorName}};
constexpr Row kCycleOperatorRows[] = {{kIdsCycleOperatorId, kOperatorId}, {kIdsCycleOperatorName, kOperatorName}};
constexpr Row kResultRows[] = {{kIdsCycleResult, kCycleResult},
                               {kIdsCycleErrorCode, kCycleErrorCode},
                               {kIdsIndicatorResult, kChemicalIndicatorResult},
                               {kIdsParametersResult, kCriticalParametersResult},
                               {kIdsFinalResult, kFinalCycleResult}};
// The stage table's columns, in column order.
constexpr long kParameterColumns[] = {kStageDescription,   kStageDurationSeconds,      kStageStartTimestamp,
                                      kStageEndTimestamp,  kMinimumTemperatureCelsius, kDosageGrams};
// Runs parallel to kParameterColumns: one index gives a column's header and its key. The
// constructor right-aligns columns 1, 4 and 5 by number, so a column put in between shifts those
// too.
constexpr UINT kParameterHeaders[] = {kIdsStage, kIdsDuration, kIdsStart, kIdsEnd, kIdsMinimumTemperature, kIdsDosage};

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

// OnValue turns the texts of these keys into VT_DATE, the only type DateOf takes. kDateTime is not
// among them, so the device time is shown as it came, such as 2024-12-27T10:40:00Z.
bool IsDateKey(long code) {
  return code == kCycleCompletionDate || code == kCycleDate || code == kStageStartTimestamp ||
         code == kStageEndTimestamp || code == kTimeStamp;
}

// A range test: the block codes have to stay consecutive, with no other key between the two ends.
bool IsBlock(long code) { return code >= kBlockDeviceInfo && code <= kBlockTest; }

// A date text as the local time of the instant it names (UTC without a
// zone); the value as it came when it names none, or the start of 1970.
CComVariant ReadDate(const CComVariant& value) {
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return value;
  const std::string text = kelo::text::FromUtf16(value.bstrVal);
  BYTE error = 0;
  const std::int64_t milliseconds = ParseIsoToUnixMilliseconds(text.c_str(), &error, 0);
  if (error != 0 || milliseconds == 0) return value;
  // Whole seconds only: 10:00:00.700 counts as 10:00:00. In the zone the tests set,
  // 2024-12-27T10:00:00Z becomes 11:00:00 local time.
  const COleDateTime local(static_cast<std::time_t>(milliseconds / 1000));
  if (local.GetStatus() != COleDateTime::valid) return value;
  CComVariant date;
  date.vt = VT_DATE;
  date.date = local.m_dt;
  return date;
}

// Makes a stored VT_EMPTY or VT_NULL look like a missing key. The pointer leads into the map and
// is good until the map is cleared.
const CComVariant* Find(const std::map<long, CComVariant>& map, long key) {
  const auto it = map.find(key);
  return it != map.end() && it->second.vt != VT_EMPTY && it->second.vt != VT_NULL ? &it->second : nullptr;
}

// The text a table shows for a stored value, in the ANSI page.
std::string TextForm(const CComVariant* value) {
  if (value == nullptr) return {};
  switch (value->vt) {
    case VT_DATE: {
      const COleDateTime date(value->date);
      if (date.GetStatus() != COleDateTime::valid) return "???";
      return std::string(date.Format(Text(kIdsDateTimeFormat).c_str()).GetString());
    }
    case VT_BOOL: return Text(value->boolVal != VARIANT_FALSE ? kIdsResultOk : kIdsResultNotOk);
    case VT_BSTR: return value->bstrVal != nullptr ? kelo::text::FromUtf16(value->bstrVal) : std::string();
    default: break;
  }
  CComVariant text;
  // The fixed locale keeps the decimal point, as in 56.1, whatever the user's regional settings
  // are.
  if (FAILED(VariantChangeTypeEx(&text, value, 0x0409, 0, VT_BSTR)) || text.bstrVal == nullptr) return {};
  return kelo::text::FromUtf16(text.bstrVal);
}

// Converts instead of testing the type, so a number that came as text counts too; a text that is
// no number gives nullopt.
std::optional<float> NumberOf(const CComVariant* value) {
  if (value == nullptr) return std::nullopt;
  CComVariant number;
  if (FAILED(VariantChangeTypeEx(&number, value, 0x0409, 0, VT_R4))) return std::nullopt;
  return number.fltVal;
}

std::optional<DATE> DateOf(const CComVariant* value) {
  if (value == nullptr || value->vt != VT_DATE) return std::nullopt;
  if (COleDateTime(value->date).GetStatus() != COleDateTime::valid) return std::nullopt;
  return value->date;
}

// Appends the rows that have a text, after an empty row when the table
// has rows already.
void AddGroup(CSpreadSheetParserExt& table, const std::map<long, CComVariant>& map, std::span<const Row> rows,
              bool set_off) {
  if (set_off && table.GetRowCount() > 0) table.SetCellText(static_cast<long>(table.GetRowCount()), 0, "");
  for (const Row& row : rows) {
    const std::string text = TextForm(Find(map, row.key));
    if (text.empty()) continue;
    const long at = static_cast<long>(table.GetRowCount());
    table.SetCellText(at, 0, Text(row.label));
    table.SetCellText(at, 1, text);
  }
}

}  // namespace

CTokenAssemblyVavevovizu::CTokenAssemblyVavevovizu(CComParser* parser) : CTokenAssemblyJsonStream(parser) {
  GetReader().SetOptions(json::JsonStreamingParser::kOptionRawBytes);
  // A key's code is its place in kKeyTexts counted from 1: the text at index 0 gets code 1. The
  // key constants have to follow that order.
  for (long code = 1; code <= static_cast<long>(std::size(kKeyTexts)); ++code) keys_.Add(kKeyTexts[code - 1], code);
  parameters_.SetSeparator(" | ");
  parameters_.SetFillChar(' ');
  for (int column : {1, 4, 5}) parameters_.SetColumnFlags(column, CSpreadSheet::kRightAligned);
  ClearParameters();
}

void CTokenAssemblyVavevovizu::ClearParameters() {
  parameters_.Clear();
  // Clearing forgets the widths; the headers give them back.
  for (int column = 0; column < static_cast<int>(std::size(kParameterHeaders)); ++column) {
    parameters_.SetHeaderId(column, kParameterHeaders[column]);
  }
}

long CTokenAssemblyVavevovizu::CodeOf(const char* name) const {
  return name != nullptr && *name != '\0' ? keys_.Lookup(name) : kNoKey;
}

long CTokenAssemblyVavevovizu::InnermostCode() const {
  for (auto it = codes_.rbegin(); it != codes_.rend(); ++it) {
    if (*it != kNoKey) return *it;
  }
  return kNoKey;
}

// Gives -1 as well when the parser, its store device or the device information is missing;
// EvaluateCycle then treats the cycle as the first.
LONG CTokenAssemblyVavevovizu::DeviceCycleCounter() const {
  CStoreDevice* device = GetParser() != nullptr ? GetParser()->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  return information != nullptr ? information->GetCycleCounter() : -1;
}

// Clearing a map as its block opens keeps a member the new answer lacks from showing an older
// value. MapOfValue goes by the outermost code, so names left on codes_ by an answer cut short
// would claim the next one's values; a block that opens with four containers open therefore leaves
// two entries, kNoKey and itself.
bool CTokenAssemblyVavevovizu::OnOpen(const json::CJsonValue& value) {
  const long code = CodeOf(value.GetName());
  switch (code) {
    case kBlockDeviceInfo: maps_[kDeviceMap].clear(); break;
    case kBlockLastCycle:
      maps_[kCycleMap].clear();
      maps_[kCleanOperatorMap].clear();
      maps_[kCycleOperatorMap].clear();
      break;
    case kBlockCriticalParameters:
      maps_[kParametersMap].clear();
      ClearParameters();
      break;
    case kBlockParametricData: maps_[kDataMap].clear(); break;
    default: break;
  }
  // A block name anywhere but right inside the wrapper starts over there.
  if (IsBlock(code) && codes_.size() != 2) codes_.assign(1, kNoKey);
  codes_.push_back(code);
  return true;
}

// The outermost code names the block, and for three of them that settles the map, however deep the
// value stands. In the last-cycle block the innermost code decides, because both operators use
// kOperatorId and kOperatorName and would overwrite each other in one map.
CTokenAssemblyVavevovizu::ValueMap* CTokenAssemblyVavevovizu::MapOfValue() {
  long block = kNoKey;
  for (long code : codes_) {
    if (code != kNoKey) {
      block = code;
      break;
    }
  }
  switch (block) {
    case kBlockDeviceInfo: return &maps_[kDeviceMap];
    case kBlockCriticalParameters: return &maps_[kParametersMap];
    case kBlockParametricData: return &maps_[kDataMap];
    case kBlockLastCycle: break;
    default: return nullptr;
  }
  switch (InnermostCode()) {
    case kBlockLastCycle:
    case kChemicalIndicator:
    case kDisinfectant:
    case kProbe: return &maps_[kCycleMap];
    case kOperatorProbeClean: return &maps_[kCleanOperatorMap];
    case kOperatorCycle: return &maps_[kCycleOperatorMap];
    default: return nullptr;
  }
}

bool CTokenAssemblyVavevovizu::OnValue(const json::CJsonValue& value) {
  const long code = CodeOf(value.GetName());
  ValueMap* map = code != kNoKey ? MapOfValue() : nullptr;
  if (map == nullptr) return true;
  CComVariant stored;
  if (value.GetType() == json::JSON_STRING) {
    stored = CComVariant(kelo::text::Utf8ToUtf16(value.GetText()).c_str());
  } else {
    stored = value.ToVariant();
  }
  (*map)[code] = IsDateKey(code) ? ReadDate(stored) : stored;
  return true;
}

bool CTokenAssemblyVavevovizu::OnClose(const json::CJsonValue& value) {
  switch (CodeOf(value.GetName())) {
    case kNoKey:
      // The closing container has no code and is passed over, so this finds the block around it.
      // The wrapper closes after its block has left codes_, finds kNoKey and does nothing.
      if (InnermostCode() == kBlockCriticalParameters) AddParametersRow();
      if (InnermostCode() == kBlockParametricData) EmitSample();
      break;
    case kBlockLastCycle: EvaluateCycle(); break;
    case kBlockCriticalParameters: EmitParameters(); break;
    case kBlockParametricData: EndCycle(); break;
    default: break;
  }
  // The restart in OnOpen can leave fewer entries than there are containers still to close.
  if (!codes_.empty()) codes_.pop_back();
  return true;
}

// The last-cycle answer has left its result in the cycle map. It goes out before the running state
// turns false, while the record is still open; anything but a VT_BOOL true counts as not
// succeeded.
void CTokenAssemblyVavevovizu::EndCycle() {
  const CComVariant* result = Find(maps_[kCycleMap], kFinalCycleResult);
  EmitValue(CTokenValueSucceeded(result != nullptr && result->vt == VT_BOOL && result->boolVal != VARIANT_FALSE));
  EmitValue(CTokenValueRunning(false));
}

void CTokenAssemblyVavevovizu::EvaluateCycle() {
  // A record still open belongs to an earlier cycle: it ends with what it
  // has, not with this cycle's result.
  EmitValue(CTokenValueRunning(false));
  const ValueMap& cycle = maps_[kCycleMap];
  const CComVariant* number_value = Find(cycle, kCycleNumber);
  CComVariant number;
  // The conversion takes a number or its text. A missing number, or one that does not fit 32
  // unsigned bits, such as -5, starts no record.
  if (number_value == nullptr || FAILED(VariantChangeTypeEx(&number, number_value, 0x0409, 0, VT_UI4))) return;
  // Without a counter in the device storage no cycle has been read yet, and
  // the first one counts.
  const LONG counter = DeviceCycleCounter();
  // The -1 is tested first because the cast would make it 4294967295, which no cycle number
  // exceeds. With a counter of 4711, cycles 4711 and 12 are dropped and 4712 goes on.
  if (counter != -1 && number.ulVal <= static_cast<ULONG>(counter)) return;
  // Otherwise a sample of this cycle could be given a stage that started at the same time in an
  // earlier one.
  stage_starts_.clear();
  EmitValue(CTokenValueRunning(true));
  EmitValue(CTokenValueCycleCounter(static_cast<int>(number.ulVal)));
  if (const CComVariant* serial = Find(maps_[kDeviceMap], kDeviceSerialNumber)) {
    std::string text = TextForm(serial);
    // The serial number can carry quotes inside its text, which are cut off here. The second
    // emptiness test is for a text that was a lone quote.
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    EmitValue(CTokenValueDeviceId(text.c_str(), CP_THREAD_ACP));
  }
  const std::optional<DATE> start = DateOf(Find(cycle, kCycleDate));
  const std::optional<DATE> end = DateOf(Find(cycle, kCycleCompletionDate));
  if (start && end) {
    EmitValue(CTokenValueDate(*start, tvkDateTimeStart));
    EmitValue(CTokenValueDate(*end, tvkDateTimeEnd));
  }
  // An error code, when there is one, is the result; the final result decides only when that text
  // is empty, and a missing one reads as not OK.
  std::string result = TextForm(Find(cycle, kCycleErrorCode));
  if (result.empty()) {
    const CComVariant* final_result = Find(cycle, kFinalCycleResult);
    result = Text(final_result != nullptr && final_result->vt == VT_BOOL && final_result->boolVal != VARIANT_FALSE
                      ? kIdsResultOk
                      : kIdsResultNotOk);
    if (result.empty()) result = Text(kIdsResultUnknown);
  }
  EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  EmitDetails();
}

void CTokenAssemblyVavevovizu::EmitDetails() {
  CSpreadSheetParserExt table;
  table.SetSeparator(" ");
  AddGroup(table, maps_[kDeviceMap], kDeviceRows, true);
  AddGroup(table, maps_[kCycleMap], kCycleRows, true);
  AddGroup(table, maps_[kCleanOperatorMap], kOperatorRows, true);
  // No empty row here: the two operators stand together as one group.
  AddGroup(table, maps_[kCycleOperatorMap], kCycleOperatorRows, false);
  AddGroup(table, maps_[kCycleMap], kResultRows, true);
  table.AddTextToken(this, 0u);
}

// The row comes into being with its first cell, so a stage without any value adds none. When two
// stages have the same start, the later description stays in stage_starts_.
void CTokenAssemblyVavevovizu::AddParametersRow() {
  const ValueMap& stage = maps_[kParametersMap];
  const long row = static_cast<long>(parameters_.GetRowCount());
  bool any = false;
  for (int column = 0; column < static_cast<int>(std::size(kParameterColumns)); ++column) {
    const CComVariant* value = Find(stage, kParameterColumns[column]);
    if (value == nullptr) continue;
    any = true;
    parameters_.SetCellText(row, column, TextForm(value));
  }
  if (!any) return;
  const std::optional<DATE> start = DateOf(Find(stage, kStageStartTimestamp));
  const std::string description = TextForm(Find(stage, kStageDescription));
  if (start && !description.empty()) stage_starts_[*start] = description;
}

void CTokenAssemblyVavevovizu::EmitParameters() {
  if (parameters_.GetRowCount() == 0) return;
  EmitValue(CTokenValueText(""));
  parameters_.AddTextToken(this, CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kSkipEmpty);
  ClearParameters();
}

void CTokenAssemblyVavevovizu::EmitSample() {
  const ValueMap& data = maps_[kDataMap];
  const std::optional<DATE> time = DateOf(Find(data, kTimeStamp));
  const std::optional<float> dosage = NumberOf(Find(data, kDosage));
  const std::optional<float> temperature = NumberOf(Find(data, kTemperature));
  if (!time || !dosage || !temperature) return;
  AddValue(CTokenValueSensorFloat(kDosageSensor, *dosage, kSampleFactor, 0.0f));
  AddValue(CTokenValueSensorFloat(kTemperatureSensor, *temperature, kSampleFactor, 0.0f));
  AddValue(CTokenValueDate(*time, tvkDateTime));
  // An exact match of two DATE values, which works because both went through ReadDate and its
  // whole seconds. A stage starting at 11:00:00 names the sample of 11:00:00, not that of
  // 11:00:01.
  const auto stage = stage_starts_.find(*time);
  if (stage != stage_starts_.end()) AddValue(CTokenValueStageExt(stage->second.c_str(), CP_THREAD_ACP));
  FlushToken();
}

}  // namespace kelo::parsers::vavevovizu
