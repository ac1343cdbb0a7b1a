// CPrintDataSourceIndicator: the printable properties of the record's first
// calculated value (A0, F0 ...): its title property heads the two columns,
// every other property is a row of name and value.
#pragma once

#include "platform/corelib/storage_client/property_map.h"
#include "export/stages/print_data_source.h"

namespace kelo::layout {

class CPrintDataSourceIndicator : public CPrintDataSource {
 public:
  bool Load(CPrintProcess* process) override;
  CString GetTitle() override;
  // The properties less one: without a title property the last one is
  // left out, as the stored layout always has one.
  ULONG GetRowCount() override;
  ULONG GetColumnCount() override { return GetRowCount() != 0 ? 2 : 0; }
  CString GetColumnTitle(ULONG column) override;
  CString GetCellText(ULONG row, ULONG column) override;

 private:
  CPrintProcess* process_ = nullptr;
  kelo::corelib::CPropertyMap properties_;
};

}  // namespace kelo::layout
