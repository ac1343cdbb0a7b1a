/*
 * Load gathers the start time, stage names, sensors and stages of a record, and the text methods
 * then combine them cell by cell. A stage's start index selects the sample that gives both its
 * time and its sensor values. Columns 0 and 1 are the name and the time, so sensor columns are
 * offset by two from the range's first sensor.
 */
#include "export/stages/print_data_source_stages.h"

#include <algorithm>

#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/stages/record_data.h"
#include "store/kelo_store_process_data.h"

namespace kelo::layout {

using kelo::store::kNoElapsedTime;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreSensor;
using kelo::store::CKeloStoreStage;
namespace {

constexpr ULONG kStageNamesId = 7;
constexpr ULONG kSensorUnit = 11;
constexpr ULONG kLastIdleCode = 2;

}  // namespace

bool CPrintDataSourceStages::Load(CPrintProcess* process) {
  process_ = process;
  CManagedObjectPtr<CKeloStoreDevice> device = DeviceOf(process);
  if (!device) return false;
  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  if (!data) return false;
  start_ = data->GetStartDateTime();
  stage_names_ = data->GetProperty(kStageNamesId).GetFormat();
  if (stage_names_.IsEmpty()) return false;
  sensors_ = device->GetSensors();
  stages_ = device->GetStages();
  if (!stages_) return false;
  const ULONG count = stages_->GetCount(false);
  if (count == 0) return false;
  // Only a lone stage is judged by its code; with two or more, codes are not looked at.
  if (count == 1) {
    CManagedObjectPtr<CKeloStoreStage> only = stages_->GetStage(0);
    if (!only || only->GetCode() <= kLastIdleCode) return false;
  }
  // Needs sensors_ to be set already, since the column count comes from it. Five sensors in range
  // make 7 columns and allow names of up to 48; six make 8 and keep the limit of 20.
  if (GetColumnCount() < 8) text_limit_ = 48;
  return true;
}

CString CPrintDataSourceStages::GetTitle() { return process_->GetCaption(PrintCaption::kStageColumn); }

ULONG CPrintDataSourceStages::SensorCount() {
  return sensors_ ? static_cast<ULONG>(std::max<LONG>(0, sensors_->GetCount(false))) : 0;
}

ULONG CPrintDataSourceStages::GetColumnCount() {
  const ULONG n = SensorCount();
  // Returning early keeps the unsigned subtraction below from wrapping when the range starts
  // beyond the last sensor.
  if (n == 0 || n < first_) return 0;
  // For the range 19 to 37 and 24 sensors: 24 - 19 + 3 = 8, which is six sensors plus name and
  // time.
  return std::min(n, last_) - first_ + 3;
}

CString CPrintDataSourceStages::GetColumnTitle(ULONG column) {
  if (column == 0) return CString();
  if (column == 1) return process_->GetCaption(PrintCaption::kDateTimeColumn);
  // The number shown is 1-based while GetSensor counts from 0: with first_ at 19, column 2 is
  // headed 19 and reads index 18.
  const ULONG number = first_ + column - 2;
  CManagedObjectPtr<CKeloStoreSensor> sensor = sensors_ ? sensors_->GetSensor(number - 1) : nullptr;
  if (!sensor) return CString();
  CString title;
  title.Format("%lu (%s)", static_cast<unsigned long>(number), sensor->GetProperty(kSensorUnit).Build());
  return title;
}

CString CPrintDataSourceStages::GetCellText(ULONG row, ULONG column) {
  CManagedObjectPtr<CKeloStoreStage> stage = stages_ ? stages_->GetStage(row) : nullptr;
  if (!stage) return CString();
  if (column == 0) return StageName(stage_names_, stage->GetCode(), text_limit_);
  const ULONG sample = stage->GetStartIndex();
  if (column == 1) {
    // Without a usable start time the cell stays empty, because the elapsed time alone gives no
    // date.
    if (start_.GetStatus() != COleDateTime::valid || start_.m_dt == 0.0 || !sensors_) return CString();
    const ULONG elapsed = sensors_->GetElapsed(sample, false);
    if (elapsed == kNoElapsedTime) return CString();
    // The elapsed value goes in as seconds: a start at 08:00:00 and 90 elapsed give 08:01:30.
    const COleDateTime at = start_ + COleDateTimeSpan(0, 0, 0, static_cast<int>(elapsed));
    return at.Format(process_->GetCaption(PrintCaption::kDateTimeFormat).GetString());
  }
  // The same sensor as in the heading: 19 + 2 - 3 is index 18.
  CManagedObjectPtr<CKeloStoreSensor> sensor = sensors_ ? sensors_->GetSensor(first_ + column - 3) : nullptr;
  return sensor ? sensor->FormatSample(sample, false) : CString();
}

}  // namespace kelo::layout
