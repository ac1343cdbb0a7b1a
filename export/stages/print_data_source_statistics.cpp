/*
 * Turns a device's stored statistics into the rows and columns of a printed table. Load must
 * succeed first, as it fetches the stage names, statistics and sensors that the other methods read
 * from members. Rows come from dividing the flat entry list by the full sensor count, while
 * columns cover the chosen sensor range. GetColumnCount, GetColumnTitle and GetCellText share one
 * column layout and must change together.
 */
#include "export/stages/print_data_source_statistics.h"

#include <algorithm>

#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/stages/record_data.h"
#include "store/kelo_store_process_data.h"

namespace kelo::layout {

using kelo::corelib::COleDateTimeSpanExt;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreSensor;
using kelo::store::CKeloStoreStatistic;
namespace {

constexpr ULONG kStageNamesId = 7;

}  // namespace

bool CPrintDataSourceStatistics::Load(CPrintProcess* process) {
  process_ = process;
  CManagedObjectPtr<CKeloStoreDevice> device = DeviceOf(process);
  if (!device) return false;
  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  if (!data) return false;
  stage_names_ = data->GetProperty(kStageNamesId).GetFormat();
  if (stage_names_.IsEmpty()) return false;
  statistics_ = device->GetStatistics();
  if (!statistics_ || statistics_->GetCount(false) == 0) return false;
  sensors_ = device->GetSensors();
  if (SensorCount() == 0) return false;
  // Needs sensors_, which is set just above. Sensors 1 to 5 of 8 give (5 - 1) * 2 + 4 = 12 columns
  // and still get the longer stage names; a sixth sensor makes 14 and leaves the limit at 20.
  if (GetColumnCount() <= 12) text_limit_ = 48;
  return true;
}

CString CPrintDataSourceStatistics::GetTitle() { return process_->GetCaption(PrintCaption::kStatisticsTitle); }

ULONG CPrintDataSourceStatistics::SensorCount() {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge unsigned
  // number.
  return sensors_ ? static_cast<ULONG>(std::max<LONG>(0, sensors_->GetCount(false))) : 0;
}

ULONG CPrintDataSourceStatistics::GetRowCount() {
  const ULONG n = SensorCount();
  // Integer division drops an incomplete last stage: 17 entries with 8 sensors give 2 rows.
  return n == 0 || !statistics_ ? 0 : statistics_->GetCount(false) / n;
}

ULONG CPrintDataSourceStatistics::GetColumnCount() {
  const ULONG n = SensorCount();
  if (n == 0 || n < first_) return 0;
  return (std::min(n, last_) - first_) * 2 + 4;
}

CString CPrintDataSourceStatistics::GetColumnTitle(ULONG column) {
  if (column == 0) return process_->GetCaption(PrintCaption::kStageColumn);
  if (column == 1) return process_->GetCaption(PrintCaption::kDurationColumn);
  const CString bound =
      process_->GetCaption((column - 2) % 2 == 0 ? PrintCaption::kMinimum : PrintCaption::kMaximum);
  CString title;
  title.Format("%lu (%s)", static_cast<unsigned long>(first_ + (column - 2) / 2), bound);
  return title;
}

CManagedObjectPtr<CKeloStoreStatistic> CPrintDataSourceStatistics::Entry(ULONG row, ULONG sensor) {
  // The step from row to row is the full sensor count, not the printed range: row 2, sensor 3 of 8
  // is entry 19.
  return statistics_ ? statistics_->GetStatistic(row * SensorCount() + sensor) : nullptr;
}

CString CPrintDataSourceStatistics::GetCellText(ULONG row, ULONG column) {
  if (column < 2) {
    // Name and duration come from the entry of the stage's first sensor, whatever range is
    // printed.
    CManagedObjectPtr<CKeloStoreStatistic> entry = Entry(row, 0);
    if (!entry) return CString();
    if (column == 0) return StageName(stage_names_, entry->GetStageCode(), text_limit_);
    return COleDateTimeSpanExt(entry->GetDuration())
        .Format(process_->GetCaption(PrintCaption::kDurationFormat).GetString());
  }
  // first_ counts from 1, the index from 0. With first_ 3, column 5 gives 3 + 1 - 1 = 3, the
  // fourth sensor, and the odd offset 3 picks its maximum.
  const ULONG sensor_index = first_ + (column - 2) / 2 - 1;
  CManagedObjectPtr<CKeloStoreStatistic> entry = Entry(row, sensor_index);
  CManagedObjectPtr<CKeloStoreSensor> sensor = sensors_ ? sensors_->GetSensor(sensor_index) : nullptr;
  if (!entry || !sensor) return CString();
  const LONG raw = (column - 2) % 2 == 0 ? entry->GetMinimum() : entry->GetMaximum();
  return sensor->FormatRaw(raw, false);
}

}  // namespace kelo::layout
