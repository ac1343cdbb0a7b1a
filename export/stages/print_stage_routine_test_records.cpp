#include "export/stages/print_stage_routine_test_records.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/row_filler.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_table.h"

namespace kelo::layout {

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreTable;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

CKeloStorage CPrintStageRoutineTestRecords::RecordsTable() const {
  if (GetProcess() == nullptr) return CKeloStorage();
  CKeloStoreFileRoutineTest file(GetProcess()->GetRecord());
  CManagedObjectPtr<CKeloStoreTable> table = file.GetRecordsTable(false, false);
  return table ? table->GetStorage() : CKeloStorage();
}

bool CPrintStageRoutineTestRecords::Attach(CPrintProcess* process) {
  if (!CPrintStageFrame::Attach(process)) return false;
  CKeloStorage table = RecordsTable();
  if (!table.IsValid()) return false;
  CKeloStorageEnumerator rows(table.GetStorageEnumerator());
  for (CKeloStorage row = rows.GetFirst(); row.IsValid(); row = rows.GetNext()) records_.Add(row);
  return records_.GetFirst() != nullptr;
}

LONG CPrintStageRoutineTestRecords::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  if (records_.GetFirst() == nullptr) return kPrintSkipStage;
  LONG start = hints_.GetOrInsert(page, 0, true);
  CRenderRectangle rectangle;
  CManagedObjectPtr<CRenderDivWithTable> box = AddAreaTable(stage_table, target, rectangle);

  CKeloStorage* record = records_.GetFirst();
  for (LONG skipped = 0; skipped < start && record != nullptr; ++skipped) record = records_.GetNext();
  RowSource rows;
  rows.next = [&]() -> CManagedObjectPtr<CRenderDivWithTable> {
    if (record == nullptr) return nullptr;
    CManagedObjectPtr<CRenderDivWithTable> row = BuildRow(target, *record);
    record = records_.GetNext();
    return row;
  };
  rows.append = [&](CRenderDivWithTable* table, CRenderDivWithTable* row, bool first) {
    return AppendRow(table, row, target, page, first);
  };
  rows.heading = [&](CRenderDivWithTable* table) {
    const CKeloStorage records_table = RecordsTable();
    if (!records_table.IsValid()) return false;
    // A heading that does not fit is left out; the rows still follow.
    if (CManagedObjectPtr<CRenderDivWithTable> heading = BuildHeaderRow(target, records_table)) {
      table->AppendLines(heading, target);
    }
    return true;
  };
  const LONG result = FillRows(box, target, rectangle, start, rows);
  box->Layout(target);
  if (result == kRowsDone) return kPrintPageFull | kPrintStageFinished;
  hints_.Set(page + 1, start, true);
  return kPrintPageFull;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageRoutineTestRecords::BuildHeaderRow(CRenderTarget* target,
                                                                                     const CKeloStorage& table) {
  return BuildCells(target, table, kFontContentBold, kColorLightGrey);
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageRoutineTestRecords::BuildRow(CRenderTarget* target,
                                                                               const CKeloStorage& row) {
  return BuildCells(target, row, kFontContent, kColorWhite);
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageRoutineTestRecords::BuildCells(CRenderTarget* target,
                                                                                 const CKeloStorage& storage,
                                                                                 LPCSTR font, RenderColor background) {
  if (!storage.IsValid() || !CKeloStoreTable::IsKindOf(storage)) return nullptr;
  auto row = MakeTable(target, CellStyle().FitHeight());
  auto styles = MakeStyles(target, CellStyle()
                                       .Font(font)
                                       .FitWidth()
                                       .FitHeight()
                                       .Background(background)
                                       .Align(kAlignLeft, kAlignCentre)
                                       .Pad(PaddingOf(GetProcess())));
  CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    row->SetLine(0, row->GetColumnCount(), MakeTextBox(property.Build().GetString(), styles), nullptr);
  }
  return row;
}

}  // namespace kelo::layout
