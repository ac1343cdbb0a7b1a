#include "export/stages/cell_style.h"

#include "export/layout/print_process.h"
#include "export/layout/render_content_string.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CRenderStyles> MakeStyles(CRenderTarget* target, const CellStyle& style) {
  auto styles = MakeManaged<CRenderStyles>();
  if (style.font != nullptr && target != nullptr) styles->SetFont(target->GetNamedFont(style.font));
  if (style.background) styles->SetBackground(MakeManaged<CRenderStyleBackground>(*style.background));
  if (style.horizontal != 0 || style.vertical != 0) {
    styles->SetAlignment(MakeManaged<CRenderStyleAlignment>(style.horizontal, style.vertical));
  }
  if (style.width_unit != kUnitNone || style.height_unit != kUnitNone) {
    styles->SetSize(MakeManaged<CRenderStyleSize>(style.width, style.width_unit, style.height, style.height_unit));
  }
  if (style.padding != 0) styles->SetPadding(MakeManaged<CRenderStylePadding>(style.padding, 0, style.padding, 0));
  return styles;
}

CManagedObjectPtr<CRenderDivWithContent> MakeTextBox(LPCSTR text, CRenderStyles* styles) {
  return MakeManaged<CRenderDivWithContent>(MakeManaged<CRenderContentString>(text), styles);
}

CManagedObjectPtr<CRenderDivWithTable> MakeTable(CRenderTarget* target, const CellStyle& style) {
  return MakeManaged<CRenderDivWithTable>(MakeStyles(target, style));
}

CManagedObjectPtr<CRenderStyleBorders> MakeLineBorders(bool outer, bool inner) {
  auto line = MakeManaged<CRenderStyleBorder>(1, kColorBlack);
  CRenderStyleBorder* side = outer ? line.Get() : nullptr;
  return MakeManaged<CRenderStyleBorders>(side, side, side, side, inner ? line.Get() : nullptr);
}

LONG PaddingOf(const CPrintProcess* process) {
  return process ? process->GetNamedValue(kValuePadding) : 0;
}

}  // namespace kelo::layout
