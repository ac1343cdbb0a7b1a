/*
 * Draws curve markers and numbered boxes in the context's logical units, holding no state of its
 * own. Selectors set up the pen, brush, font and background mode for one call, while the text
 * colour is set directly and stays on the canvas afterwards.
 */
#include "views/chart/model/marker_painter.h"

#include <algorithm>

#include "views/chart/model/back_mode_selector.h"
#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/quick_font.h"

namespace kelo::chart {

void CMarkerPainter::Draw(CDCEx& dc, int symbol, LONG x, LONG y, LONG size, COLORREF colour) {
  COLORREF fill = dc.IsLowColour() ? kBlack : colour;
  // The cross has no area to fill, so it returns before the outline pen and the brush are
  // selected.
  if (symbol == 2) {
    CPenSelector pen(fill, 2, dc);
    dc.MoveTo(x, y);
    dc.LineTo(x + size, y + size);
    dc.MoveTo(x + size, y);
    dc.LineTo(x, y + size);
    return;
  }
  CPenSelector pen(kBlack, 1, dc);
  CBrushSelector brush(fill, dc);
  switch (symbol) {
    case 1:
      dc.Ellipse(x, y, x + size, y + size);
      break;
    case 3:
      dc.Polygon({{x + size / 2, y}, {x + size, y + size / 2}, {x + size / 2, y + size}, {x, y + size / 2}});
      break;
    case 4:
      dc.Polygon({{x + size - 1, y}, {x, y + size / 2}, {x + size - 1, y + size}});
      break;
    case 5:
      dc.Polygon({{x + size / 2, y}, {x + size, y + size}, {x, y + size}});
      break;
    case 6:
      dc.Polygon({{x, y}, {x + size, y + size / 2}, {x, y + size}});
      break;
    case 7:
      dc.Polygon({{x, y}, {x + size, y}, {x + size / 2, y + size}});
      break;
    default:
      dc.Rectangle(CRect{x, y, x + size, y + size});
      break;
  }
}

void CMarkerPainter::DrawNumberBox(CDCEx& dc, const CRect& box, int number, COLORREF colour) {
  bool low_colour = dc.IsLowColour();
  COLORREF text = kWhite;
  // Blue counts half: pure blue gives 255 / 2 = 127 and white digits, while a grey of 129 gets
  // black ones.
  if (!low_colour && std::max({GetRValue(colour), GetGValue(colour), static_cast<BYTE>(GetBValue(colour) / 2)}) >= 129)
    text = kBlack;
  dc.FillSolidRect(box, low_colour ? kBlack : colour);
  // The selector copies the font, so the temporary may end here; the box height is passed in
  // logical units because the selector scales it.
  CFontSelector font(CQuickFont("Arial", box.Height(), FW_THIN), dc);
  CBackModeSelector transparent(TRANSPARENT, dc);
  dc.SetTextColour(text);
  CString digits;
  digits.Format("%d", number);
  dc.DrawText(digits, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

}  // namespace kelo::chart
