/*
 * Supplies the tables, borders, fonts and alignment that the base class asks for while it prints.
 * Styles are chosen from the table kind and from the row and column, where -1 marks a heading or
 * the filler.
 */
#include "export/stages/print_content_table.h"

#include "export/layout/render_target.h"
#include "export/stages/cell_style.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CRenderDivWithTable> CPrintContentTable::CreateTable(ContentTable kind) {
  // Each table gets its own style object, so changing the height of one leaves the others alone.
  return MakeManaged<CRenderDivWithTable>(MakeManaged<CRenderStyles>());
}

void CPrintContentTable::StyleTable(CRenderStyles* styles, ContentTable kind) {
  const LONG p = GetPadding();
  // Print raises the outer table to full height after this call and calls it again later to return
  // to a fitted height, so the height has to be set here every time.
  styles->GetSize(true)->SetHeight(0.0, kUnitFit);
  switch (kind) {
    case ContentTable::kOuter:
      styles->SetBorders(MakeLineBorders(false, true));
      // Integer division: a padding of 5 gives 2 here.
      styles->SetPadding(MakeManaged<CRenderStylePadding>(p, p, p / 2, 0));
      break;
    case ContentTable::kTitle:
      break;
    case ContentTable::kRows:
      styles->SetBorders(MakeLineBorders(true, true));
      break;
  }
}

void CPrintContentTable::StyleCell(CRenderStyles* styles, ContentTable kind, LONG row, LONG column) {
  const LONG p = GetPadding();
  if (p != 0) styles->SetPadding(MakeManaged<CRenderStylePadding>(p, 0, p, 0));
  CRenderTarget* target = GetTarget();
  if (kind == ContentTable::kTitle) {
    if (target) styles->SetFont(target->GetNamedFont(kFontContentBold));
    styles->SetBackground(MakeManaged<CRenderStyleBackground>(kColorLightGrey));
    styles->SetSize(MakeManaged<CRenderStyleSize>(0.0, kUnitNone, 0.0, kUnitFit));
    styles->SetBorders(MakeLineBorders(true, true));
    return;
  }
  styles->SetSize(MakeManaged<CRenderStyleSize>(0.0, kUnitFit, 0.0, kUnitFit));
  if (row < 0) {
    if (target) styles->SetFont(target->GetNamedFont(kFontContentBold));
    // The filler's heading cell has column -1 and so stays without the grey background.
    if (column >= 0) styles->SetBackground(MakeManaged<CRenderStyleBackground>(kColorLightGrey));
    styles->SetAlignment(MakeManaged<CRenderStyleAlignment>(kAlignCentre, kAlignCentre));
    return;
  }
  if (target) styles->SetFont(target->GetNamedFont(kFontContent));
  styles->SetAlignment(MakeManaged<CRenderStyleAlignment>(column == 0 ? kAlignLeft : kAlignRight, kAlignCentre));
}

}  // namespace kelo::layout
