/*
 * Prints the chart as one bitmap: the page size is converted to pixels at a capped resolution, the
 * graph draws into a canvas of that size, and the picture is stretched back over the page.
 */
#include "views/chart/window/chart_printout.h"

#include <algorithm>

#include "views/chart/canvas_wx/wx_bitmap_canvas.h"

namespace kelo::chart {

void CChartPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to) {
  *min_page = *max_page = *from = *to = 1;
}

bool CChartPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (page != 1 || !dc) return false;
  int width = 0;
  int height = 0;
  dc->GetSize(&width, &height);
  int ppi_x = 0;
  int ppi_y = 0;
  GetPPIPrinter(&ppi_x, &ppi_y);
  if (width <= 0 || height <= 0 || ppi_x <= 0 || ppi_y <= 0) return false;
  // The page's own resolution, or a coarser one that is then stretched.
  const int dpi = std::min(kMaxDotsPerInch, std::min(ppi_x, ppi_y));
  // At 600 ppi a page 4800 units wide gives 4800 * 300 / 600 = 2400 pixels, and the scale below
  // becomes 2.0.
  const CSize pixels{static_cast<LONG>(static_cast<long long>(width) * dpi / ppi_x),
                     static_cast<LONG>(static_cast<long long>(height) * dpi / ppi_y)};
  CWxBitmapCanvas canvas(pixels, CSize{dpi, dpi});
  graph_.DrawInto(canvas, CRect{0, 0, pixels.cx, pixels.cy}, false);
  const wxImage image = canvas.GetImage();
  dc->SetUserScale(static_cast<double>(width) / pixels.cx, static_cast<double>(height) / pixels.cy);
  dc->DrawBitmap(wxBitmap(image), 0, 0);
  dc->SetUserScale(1.0, 1.0);
  return true;
}

}  // namespace kelo::chart
