// CellStyle: the few style values that the segments, snippets and stages
// give their text cells and tables, turned into a style set in one place.
//
// A value left at its default sets no style of that kind: no font, no
// background, no alignment, no size, no padding. The padding is the
// horizontal cell padding p of a printout, (p, 0, p, 0), set only when p
// is not 0.
#pragma once

#include <optional>

#include "export/layout/render_div_with_content.h"
#include "export/layout/render_div_with_table.h"
#include "export/layout/render_styles.h"
#include "export/layout/render_target.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

class CPrintProcess;

struct CellStyle {
  // The target's named font style; null for none.
  LPCSTR font = nullptr;
  std::optional<RenderColor> background;
  // Both 0: no alignment style.
  ULONG horizontal = 0;
  ULONG vertical = 0;
  // Units 0 (kUnitNone) on both: no size style.
  double width = 0.0;
  ULONG width_unit = kUnitNone;
  double height = 0.0;
  ULONG height_unit = kUnitNone;
  LONG padding = 0;

  CellStyle& Font(LPCSTR name) { font = name; return *this; }
  CellStyle& Background(RenderColor color) { background = color; return *this; }
  CellStyle& Align(ULONG h, ULONG v) { horizontal = h; vertical = v; return *this; }
  CellStyle& Width(double value, ULONG unit) { width = value; width_unit = unit; return *this; }
  CellStyle& Height(double value, ULONG unit) { height = value; height_unit = unit; return *this; }
  CellStyle& FitWidth() { return Width(0.0, kUnitFit); }
  CellStyle& FitHeight() { return Height(0.0, kUnitFit); }
  CellStyle& Pad(LONG p) { padding = p; return *this; }
};

// The style set; the font is looked up on the target (none without one).
kelo::corelib::CManagedObjectPtr<CRenderStyles> MakeStyles(CRenderTarget* target, const CellStyle& style);
// A text box (a string content) of the text with the style set.
kelo::corelib::CManagedObjectPtr<CRenderDivWithContent> MakeTextBox(LPCSTR text, CRenderStyles* styles);
// A table with the styles of the style description.
kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> MakeTable(CRenderTarget* target, const CellStyle& style);

// A borders style of one shared black line of width 1 on the chosen places.
kelo::corelib::CManagedObjectPtr<CRenderStyleBorders> MakeLineBorders(bool outer, bool inner);

// The process's named value "Padding" (0 without a process).
LONG PaddingOf(const CPrintProcess* process);

}  // namespace kelo::layout
