#include "export/stages/print_stage_properties.h"

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/row_filler.h"

namespace kelo::layout {

using kelo::storage::spdInvisible;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::storage::spdPrint;

bool CPrintStageProperties::Attach(CPrintProcess* process) {
  if (process == nullptr || !CPrintStageFrame::Attach(process)) return false;
  CollectProperties(process);
  return properties_.GetCount(false) > 0;
}

void CPrintStageProperties::AddPrintable(const CKeloStorage& storage) {
  if (!storage.IsValid()) return;
  CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    const ULONG display = property.GetDisplay();
    if ((display & spdPrint) != 0 && (display & (spdInvisible | spdTitle)) == 0) properties_.Add(property);
  }
}

LONG CPrintStageProperties::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  if (properties_.GetCount(false) == 0) return kPrintSkipStage;
  LONG start = hints_.GetOrInsert(page, 0, true);
  CRenderRectangle rectangle;
  CManagedObjectPtr<CRenderDivWithTable> box = AddAreaTable(stage_table, target, rectangle);
  const LONG result = FillTable(box, target, page, start, rectangle);
  box->Layout(target);
  if (result == 2) return kPrintPageFull | kPrintStageFinished;
  if (result == 1) {
    hints_.Set(page + 1, start, true);
    return kPrintPageFull;
  }
  return result;
}

LONG CPrintStageProperties::FillTable(CRenderDivWithTable* box, CRenderTarget* target, ULONG page, LONG& start,
                                      const CRenderRectangle& rectangle) {
  CKeloProperty* property = properties_.GetFirst();
  for (LONG skipped = 0; skipped < start && property != nullptr; ++skipped) property = properties_.GetNext();
  RowSource rows;
  rows.next = [&]() -> CManagedObjectPtr<CRenderDivWithTable> {
    if (property == nullptr) return nullptr;
    CManagedObjectPtr<CRenderDivWithTable> row = BuildRow(target, property);
    property = properties_.GetNext();
    return row;
  };
  rows.append = [&](CRenderDivWithTable* table, CRenderDivWithTable* row, bool first) {
    return AppendRow(table, row, target, page, first);
  };
  return FillRows(box, target, rectangle, start, rows);
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageProperties::BuildRow(CRenderTarget* target,
                                                                       CKeloProperty* property) {
  if (property == nullptr) return nullptr;
  auto row = MakeTable(target, CellStyle().FitHeight());
  row->SetLine(0, 0, CreateTextCell(property->GetName(), target, kFontContentBold, kColorWhite, kAlignLeft), nullptr);
  row->SetLine(0, 1, CreateTextCell(property->Build(), target, kFontContent, kColorWhite, kAlignLeft), nullptr);
  return row;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageProperties::CreateTextCell(const CString& text,
                                                                             CRenderTarget* target, LPCSTR font,
                                                                             RenderColor background,
                                                                             ULONG horizontal) {
  auto cell = MakeTable(target, CellStyle().Width(50.0, kUnitPercent).FitHeight());
  auto styles = MakeStyles(target, CellStyle()
                                       .Font(font)
                                       .FitWidth()
                                       .FitHeight()
                                       .Background(background)
                                       .Align(horizontal, kAlignCentre)
                                       .Pad(PaddingOf(GetProcess())));
  CString rest = text;
  rest.Replace("\r\n", "\n");
  do {
    const CString line = SplitLine(rest);
    cell->SetLine(cell->GetLineCount(), 0, MakeTextBox(line.GetString(), styles), nullptr);
  } while (!rest.IsEmpty());
  return cell;
}

}  // namespace kelo::layout
