/*
 * Writes one cycle of a device into a record, from Start, which obtains the record's storage from
 * the parser's clients, to End, which closes, commits and releases it. Between the two, setters
 * write texts, dates, stages and samples to the record's device; link state, cycle counter and ids
 * also go to the parser's own device, which outlives the record. stage_, stage_start_index_ and
 * stage_first_sample_ tie stage changes to sample ranges, from which the statistics are made. The
 * extended classes add counters kept on the parser's device and settings taken from a
 * configuration.
 */
#include "parsers/framework/process.h"

#include <cstdio>
#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "record_format/counters.h"
#include "record_format/device.h"
#include "record_format/runtimes.h"
#include "record_format/sensors.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/record_written.h"
#include "parsers/framework/token.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

using kelo::corelib::CCompactName;
using kelo::corelib::CStringHelpers;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace format = kelo::record_format;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// Reads the BSTR by its stored length, but the callers pass the result on as c_str(), so their
// text ends at the first null character. A null BSTR gives an empty string, not an error.
std::string AnsiOf(const VARIANT& text) {
  if (text.vt != VT_BSTR || text.bstrVal == nullptr) return {};
  return kelo::text::FromUtf16(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal)));
}

// Lets GetRecord return a reference even when no record is held.
const CKeloStorage& EmptyStorage() {
  static const CKeloStorage empty;
  return empty;
}

}  // namespace

// Does not call End, so a derived class has to close an open record itself, as ~CProcessGeneric
// does.
CProcess::~CProcess() = default;

const CKeloStorage& CProcess::GetRecord() const { return record_ ? *record_ : EmptyStorage(); }

// Null unless a valid record is attached. The setters below rely on this to do nothing to a record
// outside a cycle, and most of them still answer true then.
CStoreDevice* CProcess::GetRecordDevice() const {
  if (!record_ || !record_->IsValid()) return nullptr;
  return record_->GetDevice();
}

// The parser's own device, not the record's: it is there without a record and keeps what has to
// last from one cycle to the next.
CStoreDevice* CProcess::GetStoreDevice() const { return parser_ != nullptr ? parser_->GetStoreDevice() : nullptr; }

// --- Start and end ------------------------------------------------------------

bool CProcess::Start() {
  if (parser_ == nullptr) return false;
  // A cycle still open is closed as cancelled first; otherwise its record would be replaced
  // without end date, final stage or commit.
  End(false, false);
  // GetElapsed counts from here until the record has its first sample.
  start_time_base_ = parser_->GetTimeBase();
  CComPtr<IDispatch> answer;
  parser_->FireOnNewRecord(&answer);
  CKeloStorage storage(answer.Get());
  // The clients answer the event with the storage to record into. Without a usable answer no
  // writer is made, and the check below ends the attempt.
  if (storage.IsValid() && CreateRecordWriter() && record_) record_->Attach(storage);
  if (!IsRecording()) {
    End(false, false);
    return false;
  }
  SetLinkState(kLinkRecording);
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(true) : nullptr;
  // From here the record is attached, so a failure goes through the full End: the link state
  // returns to connected, and what was written so far is committed.
  if (data == nullptr || !data->IsValid()) {
    End(false, false);
    return false;
  }
  data->EnsureChargeNumber();
  if (!data->EnsureTitle()) {
    End(false, false);
    return false;
  }
  // Only the property gets the initial stage; stage_ stays 0. The first recorded change therefore
  // finds stage 0 ending, for which no statistics are written, and it is noticed even when it
  // names the initial stage.
  stage_ = 0;
  stage_start_index_ = stage_first_sample_ = 0;
  // With kDatesFromMarks the start date is left to SetStartDateTime, and End can work without an
  // end date.
  if ((flags_ & kDatesFromMarks) == 0) data->SetStartDateTime(COleDateTime::GetCurrentTime());
  data->SetStage(GetInitialStage());
  if (CStoreSensors* sensors = device->GetSensors()) {
    sensors->SetTimeMode(GetSensorsTimeMode());
    sensors->SetSampleInterval(GetSampleInterval());
  }
  return true;
}

// Closes the record in a fixed order: end date, duration, final stage, sensors, OnEnd, link state,
// commit. The answer tells whether all writes and the commit succeeded; without a record, or with
// one that is not valid, it is true. Calling it again does no harm, since the record is gone after
// the first call.
bool CProcess::End(bool succeeded, bool recordStageChange) {
  if (!record_) return true;
  bool whole = true;
  if (record_->IsValid()) {
    // Decided before the closing writes: a record that already lost data
    // is not documented as a completed cycle.
    bool completed = succeeded && !record_->HasFailedWrites();
    CStoreDevice* device = GetRecordDevice();
    CStoreProcessData* data = device != nullptr ? device->GetProcessData(true) : nullptr;
    CStoreSensors* sensors = device != nullptr ? device->GetSensors() : nullptr;
    if (data != nullptr && data->IsValid()) {
      if ((flags_ & (kDatesFromMarks | kEndFromMarks)) != 0) {
        COleDateTime start = data->GetStartDateTime();
        COleDateTime end = data->GetEndDateTime();
        // An end date is kept only if it is valid and not before the start. Otherwise it is
        // computed from the samples: a start at 10:00 and 5400 elapsed seconds add 5400 / 86400 =
        // 0.0625 days, which gives 11:30.
        bool endUsable = end.GetStatus() == COleDateTime::valid && !(end < start);
        if (!endUsable && start.GetStatus() == COleDateTime::valid) {
          ULONG seconds = sensors != nullptr ? sensors->GetElapsed(-1) : 0;
          data->SetEndDateTime(COleDateTime(static_cast<DATE>(start) + seconds / kSecondsPerDay));
        }
      } else {
        data->SetEndDateTime(COleDateTime::GetCurrentTime());
      }
      // Needs the end date set above, and has to come before UpdateProgramDuration and OnEnd,
      // which both read the duration.
      data->UpdateDuration();
      if (sensors != nullptr) sensors->SetSampleInterval(GetSampleInterval());
      ULONG stage = completed ? GetCompletedStage() : GetCancelledStage();
      // Before the final stage is written, the stage that was running gets its statistics. Without
      // recordStageChange its last range goes without them.
      if (recordStageChange) OnStageChange(stage);
      data->SetStage(stage);
      if (completed) UpdateProgramDuration();
    }
    if (device != nullptr && device->IsValid() && sensors != nullptr) sensors->FinishAll();
    OnEnd();
    // Also written to the record, so it has to happen before the commit.
    SetLinkState(kLinkConnected);
    bool committed = record_->Commit();
    // Asked again after the commit, because the closing writes can fail as well. The earlier
    // answer only chose between the completed and the cancelled stage.
    whole = committed && !record_->HasFailedWrites();
    // Those who made the record learn whether it holds the cycle, which only
    // the writes and the commit know.
    record_->NotifyClients(whole ? kChangeRecordWritten : kChangeRecordNotWritten);
  }
  // Released last: OnEnd, the setters and the getters used above all reach the device through
  // record_.
  record_.reset();
  return whole;
}

// --- Lines, link state, texts ---------------------------------------------------

bool CProcess::AddLine(const VARIANT& text, bool newLine) {
  if (text.vt != VT_BSTR) return false;
  return AddLine(AnsiOf(text).c_str(), newLine);
}

// Fails without a record, unlike the other text setters. Empty text with newLine set still writes
// an empty line, and after a failed text no line break is written.
bool CProcess::AddLine(const char* text, bool newLine) {
  CStoreDevice* device = GetRecordDevice();
  CStoreStreamData* stream = device != nullptr ? device->GetStreamData(true) : nullptr;
  if (stream == nullptr || !stream->IsValid()) return false;
  bool ok = true;
  if (text != nullptr && *text != '\0') ok = stream->AddText(text);
  if (ok && newLine) ok = stream->AddText("\n");
  return ok;
}

// Either device may be missing. The parser's own keeps the state between cycles, the record's
// documents it for this cycle.
bool CProcess::SetLinkState(ULONG state) {
  if (CStoreDevice* own = GetStoreDevice()) own->SetLinkState(state);
  if (CStoreDevice* device = GetRecordDevice()) {
    CStoreDeviceInformation* information = device->GetDeviceInformation();
    if (information != nullptr) information->SetUnitLinkState(state);
  }
  return true;
}

// False means that the value is no text. Without a record the text is dropped and the answer is
// true, as with SetResult and SetFaultText.
bool CProcess::SetProgramName(const VARIANT& text, bool append) {
  if (text.vt != VT_BSTR) return false;
  return SetProgramName(AnsiOf(text).c_str(), append);
}

bool CProcess::SetProgramName(const char* text, bool append) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  if (CStoreProcessData* data = device->GetProcessData(true)) data->SetProgramName(text, append);
  return true;
}

bool CProcess::SetResult(const VARIANT& text) {
  if (text.vt != VT_BSTR) return false;
  return SetResult(AnsiOf(text).c_str());
}

bool CProcess::SetResult(const char* text) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  if (CStoreProcessData* data = device->GetProcessData(true)) data->SetResult(text);
  return true;
}

bool CProcess::SetFaultText(const VARIANT& text, bool append) {
  if (text.vt != VT_BSTR) return false;
  return SetFaultText(AnsiOf(text).c_str(), append);
}

bool CProcess::SetFaultText(const char* text, bool append) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  if (CStoreProcessData* data = device->GetProcessData(true)) data->SetFaultText(text, append);
  return true;
}

// --- Stages -------------------------------------------------------------------------

bool CProcess::SetStage(const VARIANT& code, bool recordStageChange) {
  CComVariant converted;
  // Converted with a fixed locale, so a number given as text reads the same whatever the user's
  // regional settings are. A value that does not convert changes nothing.
  if (FAILED(VariantChangeTypeEx(&converted, &code, 0x409, 0, VT_UI4))) return false;
  return SetStage(converted.ulVal, recordStageChange);
}

// The property is written even when the code is the current one. Without recordStageChange only
// the property changes: stage_ and its sample range stay, so the coming samples still count for
// the stage recorded last.
bool CProcess::SetStage(ULONG code, bool recordStageChange) {
  if (recordStageChange) OnStageChange(code);
  return WriteStageProperty(code);
}

bool CProcess::SetStage(const VARIANT& code, StageStart start) {
  CComVariant converted;
  if (FAILED(VariantChangeTypeEx(&converted, &code, 0x409, 0, VT_UI4))) return false;
  return SetStage(converted.ulVal, start);
}

bool CProcess::SetStage(ULONG code, StageStart start) {
  // The return value is ignored on purpose of the property: it is written even when no stage entry
  // could be made.
  OnStageChange(code, start);
  return WriteStageProperty(code);
}

bool CProcess::WriteStageProperty(ULONG code) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  if (CStoreProcessData* data = device->GetProcessData(true)) data->SetStage(code);
  return true;
}

bool CProcess::SetStageByName(const VARIANT& name, bool recordStageChange) {
  if (name.vt != VT_BSTR) return false;
  return SetStageByName(AnsiOf(name).c_str(), recordStageChange);
}

// The names come from the record's process data, so without a record no name is found and the
// answer is false. An unknown name changes nothing.
bool CProcess::SetStageByName(const char* name, bool recordStageChange) {
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(true) : nullptr;
  LONG code = data != nullptr ? data->LookupStageName(name) : -1;
  if (code == -1) return false;
  return SetStage(static_cast<ULONG>(code), recordStageChange);
}

bool CProcess::SetStageByName(const VARIANT& name, StageStart start) {
  if (name.vt != VT_BSTR) return false;
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(true) : nullptr;
  LONG code = data != nullptr ? data->LookupStageName(AnsiOf(name).c_str()) : -1;
  if (code == -1) return false;
  return SetStage(static_cast<ULONG>(code), start);
}

// Closes the statistics of the running stage and opens the range of the new one. With 10 samples
// and an earlier change at 4, the start index is 3 and the first own sample is 4. A stage that
// comes with the newest sample ends the old range at sample 8 and starts its own at 9; otherwise
// the old range includes 9 and the new one starts at 10. The stage entry points to sample 9 in
// both cases.
bool CProcess::OnStageChange(ULONG code, StageStart start) {
  if (code == stage_) return true;
  CStoreDevice* device = GetRecordDevice();
  CStoreSensors* sensors = device != nullptr && device->IsValid() ? device->GetSensors() : nullptr;
  LONG n = sensors != nullptr && sensors->IsValid() ? sensors->GetSampleCount() : -1;
  if (n == -1) {
    // Without a sample count there is nothing to index, but the code is still taken over, so
    // repeating it does not count as another change.
    stage_ = code;
    return false;
  }
  LONG i = n > 0 ? n - 1 : 0;
  CStoreStages* stages = device->GetStages(true);
  bool answer = stages != nullptr && stages->AddStage(code, static_cast<ULONG>(i));
  // The ending stage's samples run from its first one to the newest, or to
  // the one before when the newest came with the new stage: its range is
  // then the one before the newest sample, and the new range starts with it.
  bool newestOpensStage = start == StageStart::kWithNewestSample && n > 0;
  LONG end = newestOpensStage ? n - 1 : n;
  // Two changes without a sample of the old stage between them leave its range empty. The new
  // entry is still added, but no statistics are asked for.
  CStoreStatistics* statistics = end > stage_first_sample_ ? device->GetStatistics(true) : nullptr;
  // Measured from the sample at which the old stage was entered to the newest one, and turned from
  // seconds into days.
  double days = (static_cast<double>(sensors->GetElapsed(i)) - sensors->GetElapsed(stage_start_index_)) / kSecondsPerDay;
  for (size_t s = 0; s < sensors->GetCount(); ++s) {
    CStoreSensor* sensor = sensors->GetByIndex(s);
    if (sensor == nullptr || !sensor->IsValid()) continue;
    CString name = sensor->GetName();
    if (!name.IsEmpty() && stage_ != 0 && statistics != nullptr) {
      statistics->AddSensorStatistics(name.GetString(), stage_, sensor->GetMinimum(!newestOpensStage),
                                      sensor->GetMaximum(!newestOpensStage), days);
    }
    // Done for unnamed sensors and for stage 0 as well; otherwise their extremes would run on into
    // the statistics of a later stage.
    sensor->ResetMinMax(!newestOpensStage);
  }
  stage_first_sample_ = end;
  stage_start_index_ = i;
  stage_ = code;
  return answer;
}

// Unlike SetStage this converts nothing: a text is looked up as a stage name, and of the numbers
// only VT_UI2 and VT_UI4 are taken.
bool CProcess::SetStageEx(const VARIANT& codeOrName, unsigned flags) {
  ULONG code = 0;
  if (codeOrName.vt == VT_BSTR) {
    CStoreDevice* device = GetRecordDevice();
    CStoreProcessData* data = device != nullptr ? device->GetProcessData(true) : nullptr;
    LONG found = data != nullptr ? data->LookupStageName(AnsiOf(codeOrName).c_str()) : -1;
    if (found == -1) return false;
    code = static_cast<ULONG>(found);
  } else if (codeOrName.vt == VT_UI2) {
    code = codeOrName.uiVal;
  } else if (codeOrName.vt == VT_UI4) {
    code = codeOrName.ulVal;
  } else {
    return false;
  }
  return SetStageEx(code, flags);
}

// The variant of SetStage that is steered by flags. The current code is ignored altogether, so
// unlike in SetStage the property is not written again.
bool CProcess::SetStageEx(ULONG code, unsigned flags) {
  if (code == stage_) return true;
  CStoreDevice* device = GetRecordDevice();
  if ((flags & kStageKeepProperty) == 0 && device != nullptr) {
    if (CStoreProcessData* data = device->GetProcessData(true)) data->SetStage(code);
  }
  CStoreSensors* sensors = device != nullptr && device->IsValid() ? device->GetSensors() : nullptr;
  LONG n = sensors != nullptr && sensors->IsValid() ? sensors->GetSampleCount() : -1;
  if (n != -1) {
    LONG i = n > 0 ? n - 1 : 0;
    if ((flags & kStageNoEntry) == 0) {
      if (CStoreStages* stages = device->GetStages(true)) {
        // With 10 samples the entry goes to index 9, or to 8 with kStageEntryBefore. At index 0
        // there is no earlier sample, so it stays there.
        stages->AddStage(code, static_cast<ULONG>((flags & kStageEntryBefore) != 0 && i > 0 ? i - 1 : i));
      }
    }
    bool inclusive = (flags & kStageInclusive) != 0;
    // With 10 samples the old stage ends at 9 when inclusive, else at 8. The next stage's first
    // own sample is then 10 or 9, the same rule as in OnStageChange.
    LONG end = inclusive ? i : (i > 0 ? i - 1 : 0);
    // Has to run before stage_ and stage_start_index_ are overwritten, since both still describe
    // the stage that ends.
    AddStatistics(device, stage_start_index_, end, stage_, inclusive);
    stage_start_index_ = i;
    stage_first_sample_ = inclusive ? n : i;
  }
  stage_ = code;
  return true;
}

bool CProcess::AddStatistics(CStoreDevice* device, LONG first, LONG last, ULONG code, bool inclusive) {
  if (code == 0 || device == nullptr) return false;
  CStoreSensors* sensors = device->GetSensors();
  if (sensors == nullptr) return false;
  // When exclusive, last is one before the newest sample, so last + 1 leads back to it. With 10
  // samples both cases read the time of sample 9, and the duration does not depend on the flag.
  double days = (static_cast<double>(sensors->GetElapsed(inclusive ? last : last + 1)) - sensors->GetElapsed(first)) /
                kSecondsPerDay;
  CStoreStatistics* statistics = device->GetStatistics(true);
  bool named = false;
  for (size_t s = 0; s < sensors->GetCount(); ++s) {
    CStoreSensor* sensor = sensors->GetByIndex(s);
    if (sensor == nullptr || !sensor->IsValid()) continue;
    CString name = sensor->GetName();
    // A range that starts and ends at the same index gives no statistics, yet the extremes are
    // still reset for the next stage.
    if (first != last && !name.IsEmpty() && statistics != nullptr) {
      statistics->AddSensorStatistics(name.GetString(), code, sensor->GetMinimum(inclusive),
                                      sensor->GetMaximum(inclusive), days);
      named = true;
    }
    sensor->ResetMinMax(inclusive);
  }
  return named;
}

// --- Device information ---------------------------------------------------------------

bool CProcess::SetCycleCounter(const VARIANT& value) {
  if (value.vt == VT_BSTR) return SetCycleCounter(AnsiOf(value).c_str());
  if (value.vt == VT_UI4) return SetCycleCounter(value.ulVal);
  if (value.vt == VT_UI2) return SetCycleCounter(static_cast<ULONG>(value.uiVal));
  return false;
}

// Written to the parser's own device as well, so GetCycleCounter can fall back on it when there is
// no record.
bool CProcess::SetCycleCounter(const char* text) {
  if (CStoreDevice* own = GetStoreDevice()) {
    if (CStoreDeviceInformation* information = own->GetDeviceInformation()) {
      information->SetCycleCounterFromText(text);
    }
  }
  if (CStoreDevice* device = GetRecordDevice()) {
    if (CStoreDeviceInformation* information = device->GetDeviceInformation()) {
      information->SetCycleCounterFromText(text);
    }
  }
  return true;
}

bool CProcess::SetCycleCounter(ULONG value) {
  if (CStoreDevice* own = GetStoreDevice()) {
    if (CStoreDeviceInformation* information = own->GetDeviceInformation()) information->SetCycleCounter(value);
  }
  if (CStoreDevice* device = GetRecordDevice()) {
    if (CStoreDeviceInformation* information = device->GetDeviceInformation()) information->SetCycleCounter(value);
  }
  return true;
}

bool CProcess::SetDeviceId(const VARIANT& value) {
  if (value.vt == VT_BSTR) return SetDeviceId(AnsiOf(value).c_str());
  if (value.vt == VT_UI4) {
    // The largest 32-bit value, 4294967295, takes 10 digits and the terminator, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(value.ulVal));
    return SetDeviceId(text);
  }
  return false;
}

bool CProcess::SetDeviceId(const char* text) {
  // An empty id counts as not given, so it does not overwrite one that is already stored.
  if (text == nullptr || *text == '\0') return true;
  if (CStoreDevice* own = GetStoreDevice()) {
    if (CStoreDeviceInformation* information = own->GetDeviceInformation()) information->SetDeviceId(text);
  }
  if (CStoreDevice* device = GetRecordDevice()) {
    if (CStoreDeviceInformation* information = device->GetDeviceInformation()) information->SetDeviceId(text);
  }
  return true;
}

bool CProcess::SetCircuitId(const VARIANT& value, bool alsoDevice) {
  if (value.vt != VT_BSTR) return false;
  return SetCircuitId(AnsiOf(value).c_str(), alsoDevice);
}

// The record gets the id in any case, the parser's own device only when alsoDevice is set. Empty
// text is ignored, as in SetDeviceId.
bool CProcess::SetCircuitId(const char* text, bool alsoDevice) {
  if (text == nullptr || *text == '\0') return true;
  if (CStoreDevice* device = GetRecordDevice()) {
    if (CStoreDeviceInformation* information = device->GetDeviceInformation()) information->SetCircuitId(text);
  }
  if (alsoDevice) {
    if (CStoreDevice* own = GetStoreDevice()) {
      if (CStoreDeviceInformation* information = own->GetDeviceInformation()) information->SetCircuitId(text);
    }
  }
  return true;
}

ULONG CProcess::GetLinkState() const {
  CStoreDevice* own = GetStoreDevice();
  // 0 stands for no device and is none of the states from kLinkStopped to kLinkRecording.
  return own != nullptr ? own->GetLinkState() : 0;
}

LONG CProcess::GetCycleCounter() {
  // The number in the running record wins; the parser's own device is asked only outside a cycle.
  // -1 means that neither exists.
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) device = GetStoreDevice();
  if (device == nullptr) return -1;
  return device->GetLastCycleNumber();
}

// --- Dates ------------------------------------------------------------------------------

bool CProcess::SetStartDateTime(const VARIANT& value) {
  // A mark without a date is no error and leaves the stored date as it is.
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return true;
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  COleDateTime date(value);
  if (CStoreProcessData* data = device->GetProcessData(true)) data->SetStartDateTime(date);
  return true;
}

bool CProcess::SetEndDateTime(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return true;
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  COleDateTime date(value);
  if (CStoreProcessData* data = device->GetProcessData(true)) data->SetEndDateTime(date);
  return true;
}

COleDateTime CProcess::GetStartDateTime() {
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(false) : nullptr;
  if (data != nullptr) return data->GetStartDateTime();
  // An invalid status tells the caller that there is no date, which a default date would not.
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  return invalid;
}

double CProcess::GetDuration() {
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(false) : nullptr;
  // -1.0 means that no duration is known; UpdateProgramDuration and OnEnd both check for it before
  // they calculate.
  return data != nullptr ? data->GetDuration() : -1.0;
}

CString CProcess::GetProgramName() {
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(false) : nullptr;
  return data != nullptr ? data->GetProgramName() : CString();
}

CString CProcess::GetFaultText() {
  CStoreDevice* device = GetRecordDevice();
  CStoreProcessData* data = device != nullptr ? device->GetProcessData(false) : nullptr;
  return data != nullptr ? data->GetFaultText() : CString();
}

// --- Samples ------------------------------------------------------------------------------

double CProcess::GetSensorValue(const char* key) {
  CStoreDevice* device = GetRecordDevice();
  CStoreSensors* sensors = device != nullptr ? device->GetSensors() : nullptr;
  CStoreSensor* sensor = sensors != nullptr ? sensors->GetByName(key) : nullptr;
  // A missing record or an unknown sensor also gives 0.0, which the caller cannot tell from a
  // measured zero.
  return sensor != nullptr ? sensor->GetScaledValue() : 0.0;
}

ULONGLONG CProcess::GetElapsed() {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return 0;
  CStoreSensors* sensors = device->GetSensors();
  // Once there are samples, their time line counts rather than the parser's clock: 90 elapsed
  // seconds give 9000.
  if (sensors != nullptr && sensors->GetSampleCount() > 0) return static_cast<ULONGLONG>(sensors->GetElapsed(-1)) * 100;
  return parser_ != nullptr ? parser_->GetTimeBase() - start_time_base_ : 0;
}

bool CProcess::AddStageMarker(ULONG code, ULONGLONG time) {
  // The list is made with the first marker and held by this object; nothing is written to the
  // record here.
  if (!markers_) markers_ = MakeManaged<CStageMarkers>();
  if (CStageMarker* marker = markers_->Add(code)) marker->SetTime(time);
  return true;
}

bool CProcess::AddSample(const CSensorsValueMap& values) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  // Only the extended sensors section can take a value map; a record with another kind refuses the
  // sample. Without a record the sample is dropped and the answer is true.
  auto* sensors = dynamic_cast<CStoreSensorsExt*>(device->GetSensors());
  if (sensors == nullptr) return false;
  // Has to come before the calculated values, which take their time from the newest sample.
  bool added = sensors->AddValues(values);
  if (CStoreCalculatedValues* values_ = device->GetCalculatedValues(false)) {
    values_->Process(values, sensors->GetElapsed(-1) * 100);
  }
  return added;
}

// Like AddSample, but the caller gives the position on the time line. The calculated values are
// processed for the same time, even when the sample was not added.
bool CProcess::AddSampleAt(const CSensorsValueMap& values, ULONG time) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  auto* sensors = dynamic_cast<CStoreSensorsExt*>(device->GetSensors());
  if (sensors == nullptr) return false;
  bool added = sensors->AddSample(values, time);
  if (CStoreCalculatedValues* calculated = device->GetCalculatedValues(false)) calculated->Process(values, time);
  return added;
}

bool CProcess::AddSampleAtTime(const CSensorsValueMap& values, const COleDateTime& time, const COleDateTime& start) {
  if (time.GetStatus() != COleDateTime::valid || start.GetStatus() != COleDateTime::valid) return false;
  // Both dates count in days, so their difference is turned into whole seconds first: 0.25 days
  // are 21600 seconds. A time that has no entry on the time line is refused here, before anything
  // is written.
  const std::optional<ULONG> entry =
      format::sensors::TimeLineEntry(format::sensors::WholeSeconds(static_cast<DATE>(time) - static_cast<DATE>(start)));
  if (!entry) return false;
  return AddSampleAt(values, *entry);
}

bool CProcess::SetCalculatedValue(const char* name, bool enabled) {
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  if (CStoreCalculatedValues* values = device->GetCalculatedValues(false)) values->SetEnabledByName(name, enabled);
  return true;
}

bool CProcess::SetCalculatedValueV(const VARIANT& name, bool enabled) {
  if (name.vt != VT_BSTR) return false;
  return SetCalculatedValue(AnsiOf(name).c_str(), enabled);
}

bool CProcess::SetLineEnabled(const VARIANT& name, bool shown) {
  if (name.vt != VT_BSTR) return false;
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  if (CStoreLines* lines = device->GetLines(false)) lines->SetLineEnabled(AnsiOf(name).c_str(), shown);
  return true;
}

bool CProcess::DeleteSensor(const VARIANT& names) {
  if (names.vt != VT_BSTR) return false;
  CStoreDevice* device = GetRecordDevice();
  if (device == nullptr) return true;
  auto* sensors = dynamic_cast<CStoreSensorsExt*>(device->GetSensors());
  if (sensors != nullptr) sensors->RemoveSensors(AnsiOf(names).c_str(), true);
  return true;
}

// Keeps a typical duration for each program of a device, outside the record, so that it builds up
// over the cycles. End calls it only for completed cycles, since a cancelled one would distort the
// value.
bool CProcess::UpdateProgramDuration() {
  CString program = GetProgramName();
  double duration = GetDuration();
  CStoreDevice* own = GetStoreDevice();
  if (program.IsEmpty() || duration < 0.0 || own == nullptr || !own->IsValid()) return false;
  CString guid = format::Read(*own, format::device::kDeviceGuid);
  if (guid.IsEmpty()) return false;
  // The section lies two levels above the device, where it is shared by the devices below.
  CKeloStorage root = own->GetParent().GetParent();
  if (!root.IsValid()) return false;
  CKeloStorage runtimes = root.GetOrCreateStorage(format::SectionClass(format::runtimes::kSection),
                                                  format::SectionName(format::runtimes::kSection));
  // The device node is found by the device's GUID as its class; a braced
  // GUID is no storage name, so a new node is named by the GUID's compact
  // form.
  CKeloStorage deviceNode = runtimes.GetStorage(guid.GetString());
  if (!deviceNode.IsValid() && runtimes.IsValid()) {
    deviceNode = runtimes.CreateStorage(CCompactName::MakeCompactNameOf(guid.GetString()).m_str);
    // Without this class the lookup by GUID above would not find the node in the next cycle, and
    // the stored duration would not be carried on.
    deviceNode.SetClass(guid.GetString());
  }
  // Programs whose names lead to the same identifier share one entry.
  CString identifier = CStringHelpers::MakeIdentifier(program.GetString());
  CKeloStorage programNode =
      deviceNode.GetOrCreateStorage(identifier.GetString(), format::SectionClass(format::runtimes::kEntry));
  if (!programNode.IsValid()) return false;
  const format::SpanField field = format::runtimes::kMeanDuration;
  CKeloProperty mean = programNode.GetProperty(field.id);
  double m = mean.HasValue() ? mean.GetValueDouble() : 0.0;
  // The newest cycle weighs one half, the earlier ones the rest. With 2.0 stored and a cycle of
  // 4.0 the value becomes 3.0, and a following 5.0 makes it 4.0. A stored 0.0 counts as no value,
  // so the first duration is taken as it is.
  double value = m == 0.0 ? duration : (m + duration) * 0.5;
  return format::Store(mean, field, value, false, true);
}

// --- CProcessExt -----------------------------------------------------------------------------

bool CProcessExt::SetFlagValue(const VARIANT& value) {
  CComVariant converted;
  // succeeded_ keeps its earlier value when the conversion fails.
  if (FAILED(VariantChangeTypeEx(&converted, &value, 0x409, 0, VT_BOOL))) return false;
  succeeded_ = converted.boolVal != VARIANT_FALSE;
  return true;
}

// The counters belong to the parser's own device, so they run on from record to record. Null also
// when the section exists but is not valid, which spares the callers that check.
static CStoreCounters* CountersOf(CComParser* parser) {
  CStoreDevice* own = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreCounters* counters = own != nullptr ? own->GetCounters() : nullptr;
  return counters != nullptr && counters->IsValid() ? counters : nullptr;
}

bool CProcessExt::SetCounter(const char* name, const VARIANT& value) {
  CStoreCounters* counters = CountersOf(parser_);
  return counters != nullptr && counters->SetValue(name, value);
}

bool CProcessExt::HasCounter(const char* name) {
  CStoreCounters* counters = CountersOf(parser_);
  return counters != nullptr && counters->HasCounter(name);
}

CComVariant CProcessExt::GetCounter(const char* name) {
  CStoreCounters* counters = CountersOf(parser_);
  return counters != nullptr ? counters->GetValue(name) : CComVariant();
}

namespace {

// The first `count` elements of a one-dimensional VARIANT array; false when
// it has fewer.
bool ReadElements(const VARIANT& array, LONG count, CComVariant* out) {
  // Only an array whose elements are VARIANTs is read; an array of plain strings or numbers is
  // refused.
  if (array.vt != (VT_ARRAY | VT_VARIANT) || array.parray == nullptr) return false;
  LONG lower = 0;
  LONG upper = -1;
  if (FAILED(SafeArrayGetLBound(array.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(array.parray, 1, &upper))) {
    return false;
  }
  // Counted from the bounds, because the lower one need not be 0: bounds 1 and 3 make three
  // elements. Extra elements are ignored.
  if (upper - lower + 1 < count) return false;
  for (LONG i = 0; i < count; ++i) {
    LONG index = lower + i;
    if (FAILED(SafeArrayGetElement(array.parray, &index, &out[i]))) return false;
  }
  return true;
}

}  // namespace

bool CProcessExt::SetCounterFromArray(const VARIANT& array) {
  CComVariant items[2];
  // The first element has to be the counter's name as text; the second is its value and may have
  // any type SetValue takes.
  if (!ReadElements(array, 2, items) || items[0].vt != VT_BSTR) return false;
  return SetCounter(AnsiOf(items[0]).c_str(), items[1]);
}

bool CProcessExt::AddAccessoryFromArray(const VARIANT& array) {
  CComVariant items[3];
  CStoreDevice* device = GetRecordDevice();
  // The array has to hold three elements. Unlike the text setters, this fails when there is no
  // record.
  if (!ReadElements(array, 3, items) || device == nullptr) return false;
  CStoreAccessories* accessories = device->GetAccessories(true);
  return accessories != nullptr && accessories->Add(items[0], items[1], items[2]);
}

bool CProcessExt::AddLoadFromArray(const VARIANT& array) {
  CComVariant items[3];
  CStoreDevice* device = GetRecordDevice();
  if (!ReadElements(array, 3, items) || device == nullptr) return false;
  CStoreLoads* loads = device->GetLoads(true);
  return loads != nullptr && loads->Add(items[0], items[1], items[2]);
}

// Called by End after the duration is set and while the record is still held, as both counters
// draw on it. Only counters the device already has are updated; none is created. Cancelled cycles
// count as well.
void CProcessExt::OnEnd() {
  CStoreCounters* counters = CountersOf(parser_);
  if (counters == nullptr) return;
  if (counters->HasCounter(format::counters::kTotalRunTime)) {
    CComVariant old = counters->GetValue(format::counters::kTotalRunTime);
    CComVariant days;
    // A stored total that is no number starts again from zero.
    double total = SUCCEEDED(VariantChangeTypeEx(&days, &old, 0x409, 0, VT_R8)) ? days.dblVal : 0.0;
    double duration = GetDuration();
    if (duration > 0.0) total += duration;
    counters->SetValue(format::counters::kTotalRunTime, CComVariant(total));
  }
  if (counters->HasCounter(format::counters::kCycles)) {
    LONG cycle = GetCycleCounter();
    ULONG value;
    // A number reported by the device takes precedence. For -1 or 0 the stored counter goes up by
    // one, so 41 becomes 42, and an empty or unreadable counter starts at 1.
    if (cycle != -1 && cycle != 0) {
      value = static_cast<ULONG>(cycle);
    } else {
      CComVariant old = counters->GetValue(format::counters::kCycles);
      CComVariant number;
      value = old.vt != VT_EMPTY && SUCCEEDED(VariantChangeTypeEx(&number, &old, 0x409, 0, VT_UI4))
                  ? number.ulVal + 1
                  : 1;
    }
    CComVariant stored;
    // Set by hand so that the counter is stored as an unsigned 32-bit number, whatever type it had
    // before.
    stored.vt = VT_UI4;
    stored.ulVal = value;
    counters->SetValue(format::counters::kCycles, stored);
  }
}

// --- CProcessGeneric ---------------------------------------------------------------------

CProcessGeneric::CProcessGeneric(CComParser* parser, CGenericConfig* config)
    : CProcessExt(parser, false), config_(config) {
  // The configured date handling is merged into the flags that Start and End test for
  // kDatesFromMarks and kEndFromMarks.
  if (config_) flags_ |= static_cast<unsigned>(config_->GetDateTimeHandling());
}

CProcessGeneric::~CProcessGeneric() {
  // Closes an open record as cancelled while this class's overrides can still be reached; in a
  // base destructor they no longer could. Exceptions stop here, because one that leaves a
  // destructor ends the program.
  try {
    End(false, false);
  } catch (...) {
  }
}

bool CProcessGeneric::CreateRecordWriter() {
  // Without a configuration there is no writer, so Start fails and nothing is recorded.
  if (!config_) return false;
  if (!record_) record_ = std::make_unique<CStoreRecordGeneric>(config_.Get());
  return static_cast<bool>(record_);
}

ULONG CProcessGeneric::GetInitialStage() const {
  // The fallback covers a process without configuration; the two getters below fall back to 0 in
  // the same way.
  return config_ ? static_cast<ULONG>(config_->GetInitialStage()) : 3;
}

ULONG CProcessGeneric::GetSampleInterval() const {
  return config_ ? static_cast<ULONG>(config_->GetSampleInterval()) : 0;
}

ULONG CProcessGeneric::GetSensorsTimeMode() const {
  return config_ ? static_cast<ULONG>(config_->GetSensorsTimeMode()) : 0;
}

}  // namespace kelo::parsers
