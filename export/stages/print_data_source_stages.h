// CPrintDataSourceStages: the stages a process went through, one row each:
// the stage's name, the time it began and the value of every sensor of a
// range (1-based, first to last) at that moment.
#pragma once

#include "export/stages/print_data_source.h"
#include "platform/atl/coledatetime.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_stages.h"

namespace kelo::layout {

class CPrintDataSourceStages : public CPrintDataSource {
 public:
  CPrintDataSourceStages(ULONG first, ULONG last) : first_(first), last_(last) {}

  // False without stage names, without stages, or with one stage of a code
  // up to 2 (a cycle that never really started).
  bool Load(CPrintProcess* process) override;
  CString GetTitle() override;
  ULONG GetRowCount() override { return stages_ ? stages_->GetCount(false) : 0; }
  // Stage, time and one per sensor of the range that the record has.
  ULONG GetColumnCount() override;
  CString GetColumnTitle(ULONG column) override;
  CString GetCellText(ULONG row, ULONG column) override;

 private:
  ULONG SensorCount();

  CPrintProcess* process_ = nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSensors> sensors_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStages> stages_;
  COleDateTime start_;
  CString stage_names_;
  const ULONG first_;
  const ULONG last_;
  LONG text_limit_ = 20;
};

}  // namespace kelo::layout
