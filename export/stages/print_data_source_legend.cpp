/*
 * Fetches the sensor list in Load and answers each text request straight from it, one sensor per
 * row. Captions come from the process for the first two columns and from the sensors for the
 * others, so Load must run before any title is asked for.
 */
#include "export/stages/print_data_source_legend.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/stages/record_data.h"

namespace kelo::layout {

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreSensor;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr ULONG kSensorName = 8;
constexpr ULONG kSensorType = 9;
constexpr ULONG kSensorUnit = 11;

}  // namespace

bool CPrintDataSourceLegend::Load(CPrintProcess* process) {
  process_ = process;
  // Without a device sensors_ stays null, GetRowCount gives 0 and the load fails.
  if (CManagedObjectPtr<CKeloStoreDevice> device = DeviceOf(process)) sensors_ = device->GetSensors();
  return GetRowCount() != 0;
}

CString CPrintDataSourceLegend::GetTitle() { return process_->GetCaption(PrintCaption::kLegendTitle); }

ULONG CPrintDataSourceLegend::GetRowCount() {
  // A negative count is raised to 0 first, as the cast to ULONG would turn it into a huge row
  // count.
  return sensors_ ? static_cast<ULONG>(std::max<LONG>(0, sensors_->GetCount(false))) : 0;
}

CString CPrintDataSourceLegend::GetColumnTitle(ULONG column) {
  switch (column) {
    case 0: return process_->GetCaption(PrintCaption::kIndexColumn);
    case 1: return process_->GetCaption(PrintCaption::kNameColumn);
  }
  // The unit and type headings are the property names of the first sensor, so without one they are
  // empty.
  CManagedObjectPtr<CKeloStoreSensor> first = sensors_ ? sensors_->GetSensor(0) : nullptr;
  if (!first) return CString();
  if (column == 2) return first->GetPropertyName(kSensorUnit);
  if (column == 3) return first->GetPropertyName(kSensorType);
  return CString();
}

CString CPrintDataSourceLegend::GetCellText(ULONG row, ULONG column) {
  CManagedObjectPtr<CKeloStoreSensor> sensor = sensors_ ? sensors_->GetSensor(row) : nullptr;
  if (!sensor) return CString();
  switch (column) {
    case 0: {
      CString number;
      // Rows count from 0 but sensors are numbered from 1, as in the stage table's headings: row 0
      // shows 1.
      number.Format("%lu", static_cast<unsigned long>(row + 1));
      return number;
    }
    case 1: return sensor->GetProperty(kSensorName).Build();
    case 2: return sensor->GetProperty(kSensorUnit).Build();
    case 3: return sensor->GetProperty(kSensorType).Build();
  }
  return CString();
}

}  // namespace kelo::layout
