/*
 * Turns the device's JSON answers into tokens: running flag, cycle identity, text lines and sample
 * sets. Apply drives Open, Value and Close, which track the open containers in levels_ and path_
 * and put values into the identity, process or event map, or into row_. Close asks CheckCycle
 * whether a process starts or ends, before and after an event or row and at the end of a status
 * block. The process map gathers several documents and lasts until Reset, so EndCycle has to read
 * it first.
 */
#include "parsers/zared_xkm/token_assembly_zared_xkm.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_event_text.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::MakeManaged;

namespace {

using json::CJsonValue;
using json::JsonType;

// The block names, by code; codes 1 to 3 and 10 are known and not read.
constexpr const char* kBlocks[] = {
    nullptr,
    "KeloDataDevices",
    "KeloDataProfSessionLogin",
    "KeloDataProfSessionChangePassword",
    "KeloDataIdent",
    "KeloDataState",
    "KeloDataProcessDataBlock",
    "KeloDataProcessDataGraphic",
    "KeloDataEventItemTable",
    "KeloDataRecordTable",
    "KeloTest",
};
// These codes are positions in kBlocks, as are the literals 4 and 8 below and the range in
// ReadsBlock; moving a name in the table changes which map its values go to.
constexpr int kBlockState = 5;
constexpr int kBlockGraphic = 7;
constexpr int kBlockProcess = 6;
constexpr int kBlockRecords = 9;

constexpr char kRecordTable[] = "KeloDataRecordTable|RecordTable";

const std::string kGraphicData = "KeloDataProcessDataBlock|GraphicData";
const std::string kBlockStateKey = "KeloDataProcessDataBlock|State";
const std::string kProcessId = "KeloDataProcessDataBlock|Id";
const std::string kEventItemCount = "KeloDataProcessDataBlock|EventItemCount";
const std::string kTimeStart = "KeloDataProcessDataBlock|TimeStart";
const std::string kTimeEnd = "KeloDataProcessDataBlock|TimeEnd";
const std::string kProgram = "KeloDataProcessDataBlock|Program|Text";
const std::string kResultSprayArms = "KeloDataProcessDataBlock|ResultSprayArms|Text";
const std::string kResultPressure = "KeloDataProcessDataBlock|ResultCleaningPressure|Text";
const std::string kResultA0 = "KeloDataProcessDataBlock|ResultA0Value|Text";
const std::string kResultConductivity = "KeloDataProcessDataBlock|ResultConductivity|Text";
const std::string kResultOverall = "KeloDataProcessDataBlock|ResultOverall|Text";
const std::string kOverallVal = "KeloDataProcessDataBlock|ResultOverall|Val";
const std::string kGraphicState = "KeloDataProcessDataGraphic|State";
const std::string kRecordCountTotal = "KeloDataProcessDataGraphic|RecordCountTotal";
const std::string kRecordInterval = "KeloDataProcessDataGraphic|RecordInterval";
const std::string kEventIndex = "KeloDataEventItemTable|EventIndex";
const std::string kEventTime = "KeloDataEventItemTable|EventTime";
const std::string kTechType = "KeloDataIdent|DeviceIdentLabel|TechType";
const std::string kFabNumber = "KeloDataIdent|DeviceIdentLabel|FabNumber";
const std::string kMatNumber = "KeloDataIdent|DeviceIdentLabel|MatNumber";

constexpr long kOverallFulfilled = 15;
constexpr long kOverallNotFulfilled = 240;
constexpr unsigned long kDefaultRecordInterval = 4;
constexpr double kSecondsPerDay = 86400.0;

int BlockCode(const std::string& name) {
  for (int code = 1; code < static_cast<int>(std::size(kBlocks)); ++code) {
    if (name == kBlocks[code]) return code;
  }
  return 0;
}

// A compact date-time text of the device ("20240312091500"); invalid when
// absent or unreadable.
COleDateTime DeviceTime(const VARIANT& value) {
  // A default COleDateTime is valid and stands at the date zero, so the status is set by hand;
  // otherwise an absent text would pass IsValid and stop the fallbacks in StartCycle.
  COleDateTime time;
  time.SetStatus(COleDateTime::invalid);
  const std::string text = AsText(value);
  if (text.empty()) return time;
  return CDateTimeHelpers::ParseCompactDateTime(text.c_str());
}

bool IsValid(const COleDateTime& time) { return time.GetStatus() == COleDateTime::valid; }

std::string Formatted(const COleDateTime& time, unsigned format) {
  if (!IsValid(time)) return {};
  return std::string(time.Format(Text(format).c_str()).GetString());
}

// Pieces joined by one blank; an empty piece is left out with its blank.
std::string Joined(std::initializer_list<std::string> pieces) {
  std::string line;
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    if (!line.empty()) line += ' ';
    line += piece;
  }
  return line;
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The row number a row's name begins with; -1 without a leading digit.
long RowNumber(const std::string& name) {
  // -1 means no digit seen yet, which keeps it apart from row 0: "12" goes -1, 1, 12, while "Row1"
  // stays -1 and WriteRecordRow drops it.
  long number = -1;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    if (number > 1000000000L) return -1;
    number = (number < 0 ? 0 : number * 10) + (c - '0');
  }
  return number;
}

}  // namespace

CTokenAssemblyZaredXkm::CTokenAssemblyZaredXkm(CComParser* parser)
    : CTokenAssemblyJsonDocuments(parser, "Zared XKM: "), ident_state_(MakeManaged<CValuesMap>()) {}

void CTokenAssemblyZaredXkm::AbandonDocument() {
  // A record table read as it came keeps the rows it finished; the row it
  // was in goes.
  if (live_) row_open_ = false;
  CTokenAssemblyJsonDocuments::AbandonDocument();
}

void CTokenAssemblyZaredXkm::ForgetDocument() {
  CTokenAssemblyJsonDocuments::ForgetDocument();
  live_ = false;
  levels_.clear();
  path_.clear();
  block_ = 0;
}

void CTokenAssemblyZaredXkm::Reset() {
  // Leaves levels_, path_ and block_ alone, because CheckCycle calls this from inside Close, which
  // still has to unwind the container it is closing.
  process_.Reset();
  process_id_.clear();
  event_.Reset();
  row_open_ = false;
}

void CTokenAssemblyZaredXkm::Stage(Staged item) {
  if (live_) {
    Apply(item);
    return;
  }
  CTokenAssemblyJsonDocuments::Stage(std::move(item));
  // A record table is read as it comes: its rows are whole one by one, and
  // thousands of them would not wait for the block's end.
  if (staged_.size() == 2 && staged_[1].item == Item::kOpen && staged_[1].name == kBlocks[kBlockRecords]) {
    live_ = true;
    // The root and the block are replayed first, since Open needs both levels to set block_ and
    // path_ for the rows; the clear leaves nothing staged for a second application.
    for (const Staged& kept : staged_) Apply(kept);
    staged_.clear();
  }
}

void CTokenAssemblyZaredXkm::Apply(const Staged& item) {
  switch (item.item) {
    case Item::kOpen: Open(item.name, item.type); break;
    case Item::kValue: Value(item.name, item.value); break;
    case Item::kClose: Close(); break;
  }
}

void CTokenAssemblyZaredXkm::Open(const std::string& member, JsonType type) {
  std::string name = member;
  if (name.empty() && !levels_.empty() && levels_.back().array) {
    // Elements of an array are named by their position, so that the rows
    // of a record table sent as an array keep their numbers.
    name = std::to_string(levels_.back().elements++);
  }
  // With one level open this container is a member of the document itself. The first known name
  // decides, and block_ then holds until ForgetDocument.
  if (levels_.size() == 1 && block_ == 0) block_ = BlockCode(name);
  // A container opened directly under RecordTable is a row. Root, block and table make 3 levels,
  // so row_level_ becomes 4, the depth at which Value sees the row's own fields; values nested
  // deeper are passed over.
  if (ReadsBlock() && path_ == kRecordTable) {
    row_open_ = true;
    row_level_ = levels_.size() + 1;
    row_ = {};
    row_number_ = RowNumber(name);
  }
  // Close cuts the path back to this length: 13 for a member of KeloDataIdent. Cutting at the last
  // "|" instead would go wrong for a name that is empty or holds one.
  const std::size_t before = path_.size();
  if (!name.empty()) {
    if (!path_.empty()) path_ += '|';
    path_ += name;
  }
  levels_.push_back({std::move(name), type == json::JSON_ARRAY, 0, before});
  // A fresh map for each event block, so members of the previous event cannot appear in this one's
  // text.
  if (ReadsBlock() && levels_.size() == 2 && block_ == 8) event_ = MakeManaged<CValuesMap>();
}

void CTokenAssemblyZaredXkm::Value(const std::string& name, const CComVariant& value) {
  // A plain element takes a position too: for object, number, object the containers are named 0
  // and 2.
  if (!levels_.empty() && levels_.back().array) ++levels_.back().elements;
  if (!ReadsBlock()) return;
  if (block_ == kBlockRecords) {
    // Only the fields of a row are read, each straight into its slot.
    if (row_open_ && levels_.size() == row_level_) KeepRowField(name, value);
    return;
  }
  std::string& path = value_path_;
  path = path_;
  if (!name.empty()) {
    path += '|';
    path += name;
  }
  if (path.empty()) return;
  if (path.size() > kMaxKeyPathBytes) {
    ReportCap(kCapKeyPath, "a key path is longer than is kept and its value is dropped");
    return;
  }
  Store(MapFor(), path, value);
}

void CTokenAssemblyZaredXkm::Close() {
  if (levels_.empty()) return;
  const bool block_level = levels_.size() == 2;
  if (ReadsBlock() && block_level) {
    if (block_ == kBlockState || block_ == kBlockProcess || block_ == kBlockGraphic) {
      CheckCycle(Check::kStatusBlock);
    } else if (block_ == 8 && event_) {
      // The first check may start the cycle this event belongs to, so that the header precedes its
      // text; the second may end it with this event counted. kBeforeItem returns before Reset, so
      // event_ is still there to be written.
      CheckCycle(Check::kBeforeItem);
      WriteEventItem();
      CheckCycle(Check::kAfterItem);
    }
  }
  path_.resize(levels_.back().path_before);
  levels_.pop_back();
  // After the cut path_ is the table's own again when a row has closed; a named container inside
  // the row still leaves the row's name in it.
  if (ReadsBlock() && row_open_ && path_ == kRecordTable) {
    CheckCycle(Check::kBeforeItem);
    WriteRecordRow();
    CheckCycle(Check::kAfterItem);
    row_open_ = false;
  }
}

CValuesMap* CTokenAssemblyZaredXkm::MapFor() {
  // Every path of a block begins with its name.
  switch (block_) {
    case 4:
    case kBlockState: return ident_state_.Get();
    case kBlockProcess:
    case kBlockGraphic:
      if (!process_) process_ = MakeManaged<CValuesMap>();
      return process_.Get();
    case 8: return event_.Get();
    default: return nullptr;
  }
}

void CTokenAssemblyZaredXkm::Store(CValuesMap* map, const std::string& path, const CComVariant& value) {
  if (map == nullptr) return;
  // A full map still takes new values for keys it already holds, so states and counts go on
  // following the device.
  if (map->GetCount() >= kMaxMapEntries && !map->Has(path.c_str())) {
    ReportCap(kCapEntries, "a value map is full and a new value is dropped");
    return;
  }
  map->SetValue(path.c_str(), value);
  if (map == process_.Get() && path == kProcessId) process_id_ = AsText(value);
}

namespace {

// The value under key, without a copy; a missing one for no map or key.
const VARIANT& Find(const CValuesMap* map, const std::string& key) {
  static const CComVariant kMissing;
  if (map == nullptr) return kMissing;
  const auto found = map->Items().find(key);
  return found == map->Items().end() ? kMissing : found->second;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The key's prefix picks the map; other keys go to the process map. The reference may point into
// that map, so it must not be used after Reset or a new event map.
const VARIANT& CTokenAssemblyZaredXkm::Get(const std::string& key) const {
  if (StartsWith(key, "KeloDataIdent|")) return Find(ident_state_.Get(), key);
  if (StartsWith(key, "KeloDataEventItemTable|")) return Find(event_.Get(), key);
  return Find(process_.Get(), key);
}

// A new process id starts a cycle; the cycle of the process ends when its
// events and rows are all in and the device says both the process and its
// curve have finished, whether it gave an event count or not.
void CTokenAssemblyZaredXkm::CheckCycle(Check mode) {
  if (!process_) return;
  // Has to precede the comparisons: with last_id_ still empty, a process recorded before a restart
  // would count as new.
  LoadLastId();
  const std::string& id = process_id_;
  // Before an item only a new process matters: the rows of one read on.
  if (mode == Check::kBeforeItem && (id.empty() || id == last_id_)) return;
  if (mode == Check::kAfterItem && (!cycle_open_ || id != last_id_)) return;
  // Nothing starts or ends until the process block has brought both values; a graphic block alone,
  // which fills the same map, is not enough.
  if (IsMissing(Get(kGraphicData)) || IsMissing(Get(kBlockStateKey))) return;
  if (mode != Check::kAfterItem && !id.empty() && id != last_id_) StartCycle(id);
  if (mode == Check::kBeforeItem || !cycle_open_ || id != last_id_) return;
  // EndCycle reads its results from the process map, so Reset follows it. last_id_ still names the
  // process and cycle_open_ is false, so the same id coming again neither starts nor ends a cycle.
  if (EventsDone() && RowsDone() && DeviceSaysFinished()) {
    EndCycle();
    Reset();
  }
}

bool CTokenAssemblyZaredXkm::EventsDone() const {
  // Indices count from 0: of 12 events the last is 11. The highest index seen decides, not the
  // number of events read.
  const long count = AsNumber(Get(kEventItemCount));
  return count <= 0 || last_event_index_ >= count - 1;
}

bool CTokenAssemblyZaredXkm::RowsDone() const {
  // Without graphic data no rows are awaited. With it, a missing total keeps the cycle open; a
  // total of 300 is met by row 299, and a total of 0 at once, as last_row_ begins at -1.
  if (!AsFlag(Get(kGraphicData))) return true;
  const VARIANT& total = Get(kRecordCountTotal);
  if (IsMissing(total)) return false;
  return last_row_ >= AsNumber(total) - 1;
}

bool CTokenAssemblyZaredXkm::DeviceSaysFinished() const {
  const VARIANT& graphic = Get(kGraphicState);
  // 0 means finished in both states. CheckCycle has already turned away a missing block state; the
  // graphic state is tested here, so that its absence does not pass for 0.
  return AsNumber(Get(kBlockStateKey)) == 0 && !IsMissing(graphic) && AsNumber(graphic) == 0;
}

void CTokenAssemblyZaredXkm::StartCycle(const std::string& id) {
  last_id_ = id;
  // Kept at the start and not at the end, so a restart in the middle of a process finds its id and
  // does not open it again.
  StoreLastId();
  cycle_open_ = true;
  last_event_index_ = -1;
  last_row_ = -1;
  FlushToken();
  // The flag falls before it rises, so a process that follows one which never reached EndCycle
  // still begins with a change of the flag.
  EmitValue(CTokenValueRunning(false));
  EmitValue(CTokenValueRunning(true));
  // Without a start of its own the process starts at its end or at the
  // event being read, else now; never at the date-time zero.
  COleDateTime start = DeviceTime(Get(kTimeStart));
  const bool from_device = IsValid(start);
  if (!from_device) start = DeviceTime(Get(kTimeEnd));
  if (!IsValid(start)) start = DeviceTime(Get(kEventTime));
  if (!IsValid(start)) start = COleDateTime::GetCurrentTime();
  AddValue(CTokenValueDate(start.m_dt, tvkDateTimeStart));
  AddValue(CTokenValueDeviceId(AsText(Get(kFabNumber)).c_str(), CP_THREAD_ACP));
  AddValue(CTokenValueCycleCounter(id.c_str()));
  const std::string program = AsText(Get(kProgram));
  if (!program.empty()) AddValue(CTokenValueProgramName(program.c_str(), CP_THREAD_ACP));
  FlushToken();
  WriteHeaderLines(start, from_device);
}

void CTokenAssemblyZaredXkm::WriteHeaderLines(const COleDateTime& start, bool start_from_device) {
  std::string device = TrimmedRight(AsText(Get(kFabNumber)));
  if (device.empty()) device = AsText(Get(kMatNumber));
  EmitLine(Joined({Formatted(start, kIdsHeaderDate), AsText(Get(kTechType)), device}));
  EmitLine(Joined({Formatted(start, kIdsTimeOfDay), Text(kIdsStart), AsText(Get(kProgram))}));
  EmitLine(Joined({Text(kIdsBatch), Text(kIdsColon), AsText(Get(kProcessId))}));
  if (!start_from_device) EmitLine(Text(kIdsStartNotFromDevice));
}

void CTokenAssemblyZaredXkm::EndCycle() {
  // Lines, result and end time go out before the running flag falls, while the cycle is still
  // open.
  WriteFooterLines();
  const long overall = AsNumber(Get(kOverallVal));
  if (overall == kOverallFulfilled) EmitValue(CTokenValueSucceeded(true));
  const std::string result = AsText(Get(kResultOverall));
  if (!result.empty()) EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  // The device's end, where it gives one: a process read after it ended (or
  // without curve rows) would otherwise end when it was read.
  const COleDateTime end = DeviceTime(Get(kTimeEnd));
  if (IsValid(end)) EmitValue(CTokenValueDate(end.m_dt, tvkDateTimeEnd));
  EmitValue(CTokenValueRunning(false));
  cycle_open_ = false;
}

void CTokenAssemblyZaredXkm::WriteFooterLines() {
  const std::string indent = Text(kIdsIndent);
  // The indent is a blank of its own: joined, it keeps its separator.
  auto line = [&](unsigned label, const std::string& result) {
    EmitLine(indent + " " + Joined({Text(label), AsText(Get(result))}));
  };
  line(kIdsSprayArms, kResultSprayArms);
  line(kIdsRinsingPressure, kResultPressure);
  line(kIdsA0Value, kResultA0);
  line(kIdsConductivity, kResultConductivity);
  const long overall = AsNumber(Get(kOverallVal));
  if (overall == kOverallFulfilled) EmitLine(indent + " " + Text(kIdsParametersFulfilled));
  if (overall == kOverallNotFulfilled) EmitLine(indent + " " + Text(kIdsParametersNotFulfilled));
  EmitLine(Joined({Formatted(DeviceTime(Get(kTimeEnd)), kIdsTimeOfDay), Text(kIdsEnd)}));
}

void CTokenAssemblyZaredXkm::WriteEventItem() {
  const std::string text = EventText(*event_);
  // An unknown event type gives no text, yet its index counts below; otherwise EventsDone could
  // wait for it without end.
  if (!text.empty()) EmitLine(text);
  const VARIANT& index = Get(kEventIndex);
  last_event_index_ = std::max(last_event_index_, IsMissing(index) ? 0L : AsNumber(index));
}

void CTokenAssemblyZaredXkm::KeepRowField(const std::string& name, const VARIANT& value) {
  for (std::size_t field = 0; field < kRowFieldCount; ++field) {
    if (name != kRowFields[field].field) continue;
    CComVariant reading;
    // Locale 1033 is US English, so "12.5" is read with a point as decimal sign whatever the
    // system's locale. A value that does not convert leaves the field absent; of a field sent
    // twice the later decides.
    row_.present[field] = !IsMissing(value) && SUCCEEDED(VariantChangeTypeEx(&reading, &value, 1033, 0, VT_R4));
    if (row_.present[field]) row_.readings[field] = reading.fltVal;
    return;
  }
}

void CTokenAssemblyZaredXkm::WriteRecordRow() {
  // Without a process map there is no interval to place the row by, and without a number no
  // position; such a row does not move last_row_.
  if (!process_ || row_number_ < 0) return;
  FlushToken();
  // In the order of the fields: of two that feed one sensor the later wins.
  for (std::size_t field = 0; field < kRowFieldCount; ++field) {
    if (row_.present[field]) AddValue(CTokenValueSensorFloat(kRowFields[field].sensor, row_.readings[field], 1.0f, 0.0f));
  }
  unsigned long interval = static_cast<unsigned long>(AsNumber(Get(kRecordInterval)));
  if (interval == 0) interval = kDefaultRecordInterval;
  // The offset is in days, the unit of OLE date-times: row 900 at 4 seconds gives 3600 / 86400,
  // one twenty-fourth of a day.
  AddValue(CTokenValueTimeSpan(static_cast<double>(interval) * static_cast<double>(row_number_) / kSecondsPerDay));
  FlushToken();
  last_row_ = std::max(last_row_, row_number_);
}

void CTokenAssemblyZaredXkm::EmitLine(const std::string& line) {
  EmitValue(CTokenValueText(line.c_str(), 0, CP_THREAD_ACP));
}

namespace {

CStoreProtocolParameters* Parameters(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceConnection* connection = device != nullptr ? device->GetConnection() : nullptr;
  return connection != nullptr ? connection->GetSection() : nullptr;
}

}  // namespace

void CTokenAssemblyZaredXkm::LoadLastId() {
  if (last_id_loaded_) return;
  // Set before the reading, so one attempt is made whether or not the parameters are there; a
  // later one could overwrite the id set by StartCycle.
  last_id_loaded_ = true;
  const CStoreProtocolParameters* parameters = Parameters(GetParser());
  if (parameters != nullptr && parameters->IsValid()) last_id_ = parameters->GetLastCycle().GetString();
}

void CTokenAssemblyZaredXkm::StoreLastId() {
  CStoreProtocolParameters* parameters = Parameters(GetParser());
  // The id then lives in last_id_ alone, and repeats are recognised only as long as this object
  // exists.
  if (parameters == nullptr || !parameters->IsValid()) return;
  if (!parameters->SetLastCycle(last_id_.c_str()) && GetLog() != nullptr) {
    GetLog()->Report("Zared XKM: the last process id cannot be kept in the protocol parameters");
  }
}

}  // namespace kelo::parsers::zared_xkm
