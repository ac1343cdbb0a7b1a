// CPrintDataSourceLegend: the record's sensors, numbered as the protocol
// tables head their columns: number, name, unit and type.
#pragma once

#include "export/stages/print_data_source.h"
#include "store/kelo_store_sensors.h"

namespace kelo::layout {

class CPrintDataSourceLegend : public CPrintDataSource {
 public:
  bool Load(CPrintProcess* process) override;
  CString GetTitle() override;
  ULONG GetRowCount() override;
  ULONG GetColumnCount() override { return GetRowCount() != 0 ? 4 : 0; }
  CString GetColumnTitle(ULONG column) override;
  CString GetCellText(ULONG row, ULONG column) override;

 private:
  CPrintProcess* process_ = nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSensors> sensors_;
};

}  // namespace kelo::layout
