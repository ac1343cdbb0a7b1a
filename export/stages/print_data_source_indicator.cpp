/*
 * Collects the print properties of one calculated value in Load and serves them as two-column
 * text. The other methods read only that collected map and the process pointer, so Load has to
 * come first; GetTitle would otherwise use a null process.
 */
#include "export/stages/print_data_source_indicator.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/contracts/storage_interfaces.h"
#include "export/layout/print_process.h"
#include "export/stages/record_data.h"
#include "store/kelo_store_calculated_values.h"

namespace kelo::layout {

using kelo::store::CKeloStoreCalculatedValue;
using kelo::store::CKeloStoreCalculatedValues;
using kelo::store::CKeloStoreDevice;
using kelo::storage::spdPrint;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

bool CPrintDataSourceIndicator::Load(CPrintProcess* process) {
  process_ = process;
  CManagedObjectPtr<CKeloStoreDevice> device = DeviceOf(process);
  if (!device) return false;
  CManagedObjectPtr<CKeloStoreCalculatedValues> values = device->GetCalculatedValues(false, false);
  // Without a device, a value list or a first entry the load fails, and the content is not marked
  // as attached.
  if (!values || values->GetCount(false) < 1) return false;
  CManagedObjectPtr<CKeloStoreCalculatedValue> first = values->GetValue(0);
  if (!first) return false;
  first->CollectProperties(properties_, spdPrint, false, false);
  return properties_.GetCount(false) > 0;
}

CString CPrintDataSourceIndicator::GetTitle() { return process_->GetCaption(PrintCaption::kIndicatorsTitle); }

ULONG CPrintDataSourceIndicator::GetRowCount() {
  const int count = properties_.GetCount(false);
  // The title property heads the columns and is not counted as a row: 6 properties give 5 rows. A
  // single property passes Load but gives 0 rows, so HasData is false and nothing is printed.
  return count > 0 ? static_cast<ULONG>(count - 1) : 0;
}

CString CPrintDataSourceIndicator::GetColumnTitle(ULONG column) {
  CKeloProperty* title = properties_.GetTitleProperty();
  if (title == nullptr) return CString();
  if (column == 0) return title->GetName();
  if (column == 1) return title->Build();
  return CString();
}

CString CPrintDataSourceIndicator::GetCellText(ULONG row, ULONG column) {
  // Keeps the index within the counted rows; row 5 of 5 gives an empty text.
  if (row >= GetRowCount()) return CString();
  CKeloProperty* property = properties_.GetAt(static_cast<int>(row));
  if (property == nullptr) return CString();
  if (column == 0) return property->GetName();
  if (column == 1) return property->Build();
  return CString();
}

}  // namespace kelo::layout
