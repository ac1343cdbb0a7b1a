#include "export/stages/row_filler.h"

#include "export/stages/cell_style.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CRenderDivWithTable> AddAreaTable(CRenderDivWithTable* stage_table, CRenderTarget* target,
                                                    CRenderRectangle& rectangle) {
  auto area = MakeTable(target, CellStyle().Width(100.0, kUnitPercent).Height(100.0, kUnitPercent));
  stage_table->SetLine(stage_table->GetLineCount(), stage_table->GetColumnCount(), area, nullptr);
  stage_table->Layout(target);
  area->GetRectangle(rectangle);
  return area;
}

LONG FillRows(CRenderDivWithTable* box, CRenderTarget* target, const CRenderRectangle& rectangle, LONG& start,
              const RowSource& rows) {
  auto styles = MakeStyles(target, CellStyle().Width(100.0, kUnitPercent).Height(100.0, kUnitPercent));
  styles->SetBorders(MakeLineBorders(true, true));
  auto inner = MakeManaged<CRenderDivWithTable>(styles);
  inner->Render(target, rectangle);
  if (rows.heading && !rows.heading(inner)) return kRowsDone;

  LONG result = kRowsDone;
  bool first = true;
  while (CManagedObjectPtr<CRenderDivWithTable> row = rows.next()) {
    if (!rows.append(inner, row, first)) {
      result = kRowsPageFull;
      break;
    }
    ++start;
    first = false;
  }
  if (box->GetColumnCount() >= 1) return kRowsPageFull;
  box->SetLine(0, 0, inner, nullptr);
  return result;
}

}  // namespace kelo::layout
