#include "parsers/zared_xkm/family_868x/reporter_zared_868x.h"

#include <cstdio>
#include <limits>

#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "parsers/framework/token_value.h"
#include "platform/text/code_page.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "parsers/zared_report/device_services.h"
#include "parsers/zared_xkm/family_868x/strings_zared_868x.h"
#include "parsers/zared_xkm/family_868x/token_assembly_zared_868x.h"
#include "parsers/zared_xkm/family_868x/values_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::COleDateTimeSpanExt;
namespace {

namespace services = kelo::parsers::zared_report;

const std::string kCycle = "KeloDataCycleContent";
const std::string kIdent = "KeloDataIdentContent";
const std::string kEvent = "KeloDataEventItemContent";
const std::string kEventTable = "KeloDataEventItemTableContent";
const std::string kRecords = "KeloDataRecordTableContent";
const std::string kState = "KeloDataStateContent";
const std::string kLogin = "KeloDataUserLoginHeaders";

const std::string kCycleId = kCycle + "|Id";
const std::string kTimeStart = kCycle + "|TimeStart";
const std::string kTimeEnd = kCycle + "|TimeEnd";
const std::string kEventIndex = kEvent + "|EventIndex";
const std::string kEventTime = kEvent + "|EventTime";
const std::string kRecordOffset = kRecords + "|RecordCountOffset";
const std::string kRecordTotal = kRecords + "|RecordCountTotal";
const std::string kRecordInterval = kRecords + "|RecordInterval";
const std::string kRecordRows = kRecords + "|RecordTable|";
const std::string kStatus = kState + "|Status";
const std::string kRemaining = kState + "|pRemainingTime";
const std::string kLoginResult = kLogin + "|RESULT";

constexpr unsigned long kDefaultInterval = 2;
constexpr float kSampleCeiling = 9999.0f;
constexpr double kSecondsPerDay = 86400.0;
constexpr long kStatusRunning = 5;

// "PT1H25M" and the like: every run of digits before H, M or S adds hours,
// minutes or seconds. False for a text that is not such a duration and for
// one longer than a span's seconds hold, which would wrap.
bool ReadDuration(const std::string& text, long& seconds) {
  seconds = 0;
  long digits = -1;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (digits > 100000) return false;
      digits = (digits < 0 ? 0 : digits * 10) + (c - '0');
      continue;
    }
    const char unit = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const long scale = unit == 'H' ? 3600 : unit == 'M' ? 60 : unit == 'S' ? 1 : 0;
    if (scale == 0 || digits < 0) return false;
    seconds += digits * scale;
    if (seconds > std::numeric_limits<int>::max()) return false;
    digits = -1;
    any = true;
  }
  return any && digits < 0;
}

std::string RemainingTime(const VARIANT& value) {
  std::string text = Trimmed(AsText(value));
  std::size_t first = 0;
  while (first < text.size() && (text[first] == 'P' || text[first] == 'T' || text[first] == ' ')) ++first;
  text = text.substr(first);
  long seconds = 0;
  if (text.empty() || !ReadDuration(text, seconds)) return text;
  const COleDateTimeSpanExt span(COleDateTimeSpan(0, 0, 0, static_cast<int>(seconds)));
  return span.Format(Text(kIds868xDuration).c_str()).GetString();
}

std::string StatusText(long status) {
  if (status >= 1 && status <= 16) return Text(kIds868xStatusFirst + static_cast<unsigned>(status - 1));
  if (status >= 31 && status <= 35) return Text(kIds868xStatusSecondRange + static_cast<unsigned>(status - 31));
  char text[160];
  std::snprintf(text, sizeof text, Text(kIds868xStatusOther).c_str(), static_cast<unsigned long>(status));
  return text;
}

std::string LoginText(long result) {
  if (result == 429) return Text(kIds868xLoginBlocked);
  if (result < 400 || result > 499) return {};
  char text[160];
  std::snprintf(text, sizeof text, Text(kIds868xLoginRefused).c_str(), static_cast<unsigned long>(result));
  return text;
}

bool IsValid(const COleDateTime& time) { return time.GetStatus() == COleDateTime::valid; }

}  // namespace

void CReporterZared868x::OnBlock(const std::string& block) {
  if (block == kCycle) {
    OnCycleBlock();
  } else if (block == kIdent) {
    TryOpen(false);
  } else if (block == kEvent) {
    OnEventItem();
  } else if (block == kEventTable) {
    if (phase_ == Phase::kPending || phase_ == Phase::kOpen) CheckComplete();
  } else if (block == kRecords) {
    OnRecordTable();
  } else if (block == kState) {
    WriteState();
  } else if (block == kLogin) {
    WriteLogin();
  }
}

void CReporterZared868x::OnCycleBlock() {
  const CValuesMap* cycle = assembly_.Map(kCycle);
  const std::string id = Trimmed(AsText(Lookup(cycle, kCycleId)));
  if (!id.empty() && id == id_ && phase_ == Phase::kIgnored) {
    // Not recorded as it stood then: its block again (the device has
    // finished it, say) is judged anew; nothing of it was kept.
    phase_ = Phase::kNone;
    id_.clear();
  }
  if (!id.empty() && id == id_ && phase_ != Phase::kNone) {
    // The cycle's block again: the cycle goes on with its values.
    if (phase_ == Phase::kPending) TryOpen(false);
    return;
  }
  if (!id.empty() && id == id_) return;  // its record has ended
  LeaveCycle();
  id_ = id;
  broken_ = false;
  drop_reported_ = false;
  triggered_ = assembly_.Rules().OpensAtCycleBlock();
  event_time_.SetStatus(COleDateTime::invalid);
  start_taken_ = false;
  events_.clear();
  rows_.clear();
  if (id.empty()) {
    phase_ = Phase::kIgnored;
    Log("a cycle block without an Id is not recorded");
    return;
  }
  if (id == LastRecorded()) {
    // Recorded before a restart: its record stands.
    phase_ = Phase::kNone;
    Log("the cycle " + id + " was recorded before and is not recorded again");
    return;
  }
  if (cycle == nullptr || !assembly_.Rules().Admits(*cycle, broken_)) {
    phase_ = Phase::kIgnored;
    Log("the cycle " + id + " is not recorded: its state is missing or not 0");
    return;
  }
  phase_ = Phase::kPending;
  TryOpen(false);
}

void CReporterZared868x::OnEventItem() {
  if (phase_ == Phase::kNone) return;
  if (phase_ == Phase::kIgnored) return Drop("event lines");
  const CValuesMap* event = assembly_.Map(kEvent);
  long index = 0;
  if (event == nullptr || !ReadNumber(Lookup(event, kEventIndex), index) || index < 0) {
    Log("an event item without its index is left out of the cycle " + id_);
    return;
  }
  if (!IsValid(event_time_)) event_time_ = ReadDeviceTime(Lookup(event, kEventTime));
  triggered_ = true;
  TryOpen(false);
  if (events_.insert(static_cast<unsigned long>(index)).second) assembly_.Rules().WriteEvent(*event, Out());
  CheckComplete();
}

void CReporterZared868x::OnRecordTable() {
  if (phase_ == Phase::kNone) return;
  if (phase_ == Phase::kIgnored) return Drop("samples");
  const CValuesMap* table = assembly_.Map(kRecords);
  long offset = 0;
  long interval = 0;
  if (!ReadNumber(Lookup(table, kRecordOffset), offset) || IsMissing(Lookup(table, kRecordTotal)) ||
      !ReadNumber(Lookup(table, kRecordInterval), interval) || offset < 0 || interval < 0) {
    return;
  }
  if (interval == 0) interval = kDefaultInterval;
  triggered_ = true;
  TryOpen(false);
  // Rows are named by their number in the whole table; a device that
  // numbers the rows of a page from 0 is read so too.
  const auto column_key = [&](long row, const char* column) {
    return kRecordRows + std::to_string(row) + "|" + column;
  };
  long first_key = offset;
  bool any_at_offset = false;
  for (const SensorColumn& column : assembly_.Rules().Columns()) {
    if (!IsMissing(Lookup(table, column_key(offset, column.column)))) any_at_offset = true;
  }
  if (!any_at_offset) first_key = 0;
  CTokenHelper& out = Out();
  for (long row = offset, key = first_key;; ++row, ++key) {
    bool present = false;
    bool fresh = rows_.count(static_cast<unsigned long>(row)) == 0;
    for (const SensorColumn& column : assembly_.Rules().Columns()) {
      const CComVariant value = Lookup(table, column_key(key, column.column));
      if (IsMissing(value)) continue;
      present = true;
      float reading = 0;
      if (!fresh || !ReadFloat(value, reading)) continue;
      // The device marks a failed probe with a reading out of range.
      if (reading >= kSampleCeiling || reading < 0) reading = 0;
      out.AddValue(CTokenValueSensorFloat(column.sensor, reading, 1.0f, 0.0f));
    }
    if (!present || row == std::numeric_limits<long>::max()) break;
    if (!fresh) continue;
    out.AddValue(CTokenValueTimeSpan(static_cast<double>(row) * static_cast<double>(interval) / kSecondsPerDay));
    out.FlushToken();
    rows_.insert(static_cast<unsigned long>(row));
  }
}

void CReporterZared868x::CheckComplete() {
  const CValuesMap* table = assembly_.Map(kEventTable);
  const std::size_t count = table != nullptr ? table->GetCount() : 0;
  if (count == 0 || events_.size() < count) return;
  for (unsigned long index = 0; index < count; ++index) {
    if (events_.count(index) == 0) return;
  }
  Finish();
}

void CReporterZared868x::TryOpen(bool force) {
  if (phase_ != Phase::kPending || (!triggered_ && !force)) return;
  const CValuesMap* cycle = assembly_.Map(kCycle);
  const CValuesMap* ident = assembly_.Map(kIdent);
  if (cycle == nullptr || (ident == nullptr && !force)) return;
  start_ = ReadDeviceTime(Lookup(cycle, kTimeStart));
  start_taken_ = !IsValid(start_);
  if (start_taken_) start_ = ReadDeviceTime(Lookup(cycle, kTimeEnd));
  if (!IsValid(start_)) start_ = event_time_;
  if (!IsValid(start_)) {
    if (!force) return;
    start_ = COleDateTime::GetCurrentTime();
  }
  if (assembly_.Rules().BrokenStart(start_)) broken_ = true;
  CycleValues values;
  values.cycle = cycle;
  values.ident = ident;
  values.start = start_;
  values.start_taken = start_taken_;
  values.broken = broken_;
  assembly_.EmitValue(CTokenValueRunning(false));
  assembly_.EmitValue(CTokenValueRunning(true));
  assembly_.Rules().WriteHeader(values, assembly_);
  if (start_taken_) assembly_.EmitValue(CTokenValueText(Text(kIds868xStartTaken).c_str(), 0, CP_THREAD_ACP));
  phase_ = Phase::kOpen;
  EmitHeld();
  services::SetInitialRequestParameter(assembly_.GetParser(), 0);
}

void CReporterZared868x::Finish() {
  if (phase_ == Phase::kPending) TryOpen(true);
  if (phase_ != Phase::kOpen) return;
  CycleValues values;
  values.cycle = assembly_.Map(kCycle);
  values.ident = assembly_.Map(kIdent);
  values.start = start_;
  values.start_taken = start_taken_;
  values.end = ReadDeviceTime(Lookup(values.cycle, kTimeEnd));
  values.end_taken = !IsValid(values.end);
  if (values.end_taken) values.end = start_;
  values.broken = broken_;
  assembly_.Rules().WriteFooter(values, assembly_);
  if (values.end_taken) assembly_.EmitValue(CTokenValueText(Text(kIds868xEndTaken).c_str(), 0, CP_THREAD_ACP));
  assembly_.EmitValue(CTokenValueRunning(false));
  phase_ = Phase::kNone;
  // Only now: a cycle lost before its end is fetched again.
  if (!services::SetLastCycleParameter(assembly_.GetParser(), CComVariant(id_.c_str())) &&
      assembly_.GetParser() != nullptr) {
    Log("the last cycle read cannot be kept in the protocol parameters");
  }
}

void CReporterZared868x::LeaveCycle() {
  if (phase_ == Phase::kOpen) {
    Log("the cycle " + id_ + " ended before all its event items came");
    assembly_.EmitValue(CTokenValueRunning(false));
  } else if (phase_ == Phase::kPending && held_.GetQueuedCount() > 0) {
    Log("the cycle " + id_ + " never opened; its event lines and samples are dropped");
  }
  held_.ClearTokens();
  phase_ = Phase::kNone;
}

void CReporterZared868x::Drop(const char* what) {
  if (drop_reported_) return;
  drop_reported_ = true;
  Log("the " + std::string(what) + " of the cycle " + id_ + ", which is not recorded, are dropped");
}

CTokenHelper& CReporterZared868x::Out() {
  if (phase_ == Phase::kOpen) return assembly_;
  return held_;
}

void CReporterZared868x::EmitHeld() {
  for (CTokenPtr token = held_.PopToken(); token; token = held_.PopToken()) assembly_.QueueToken(token.Get());
}

void CReporterZared868x::WriteState() {
  const CValuesMap* state = assembly_.Map(kState);
  long status = 0;
  if (state == nullptr || !ReadNumber(Lookup(state, kStatus), status)) return;
  std::string message = StatusText(status);
  if (status == kStatusRunning) {
    const std::string remaining = RemainingTime(Lookup(state, kRemaining));
    if (!remaining.empty()) message += " - " + remaining;
  }
  services::SetInformationMessage(assembly_.GetParser(), message.c_str());
}

void CReporterZared868x::WriteLogin() {
  const CValuesMap* login = assembly_.Map(kLogin);
  long result = 0;
  if (login == nullptr || !ReadNumber(Lookup(login, kLoginResult), result)) return;
  services::SetInformationAlarm(assembly_.GetParser(), LoginText(result).c_str());
}

std::string CReporterZared868x::LastRecorded() const {
  const CStoreProtocolParameters* parameters = services::GetProtocolParameterSection(assembly_.GetParser());
  return parameters != nullptr ? std::string(parameters->GetLastCycle().GetString()) : std::string();
}

void CReporterZared868x::Log(const std::string& text) const {
  if (assembly_.GetLog() != nullptr) {
    assembly_.GetLog()->Report(std::string("Zared ") + assembly_.Rules().Name() + ": " + text);
  }
}

}  // namespace kelo::parsers::zared_xkm
