// CPrintDataSourceStatistics: the statistics of every completed stage, one
// row each: the stage's name, its duration, and the minimum and maximum of
// every sensor of a range (1-based, first to last). The statistics hold one
// entry per stage and sensor, stage after stage.
#pragma once

#include "export/stages/print_data_source.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_stages.h"

namespace kelo::layout {

class CPrintDataSourceStatistics : public CPrintDataSource {
 public:
  CPrintDataSourceStatistics(ULONG first, ULONG last) : first_(first), last_(last) {}

  bool Load(CPrintProcess* process) override;
  CString GetTitle() override;
  ULONG GetRowCount() override;
  ULONG GetColumnCount() override;
  CString GetColumnTitle(ULONG column) override;
  CString GetCellText(ULONG row, ULONG column) override;

 private:
  ULONG SensorCount();
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStatistic> Entry(ULONG row, ULONG sensor);

  CPrintProcess* process_ = nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStatistics> statistics_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSensors> sensors_;
  CString stage_names_;
  const ULONG first_;
  const ULONG last_;
  LONG text_limit_ = 20;
};

}  // namespace kelo::layout
