/*
 * Counts pages by drawing them one after another on a throwaway context and reading each result
 * code.
 */
#include "frame/dialogs/printer_page_count.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "export/printer/printer_export_interfaces.h"

namespace kelo::dialogs {

using kelo::printer::PrintPageBounds;

using kelo::printer::IExportPrinterPages;
using kelo::printer::kAspectDocPrint;

int CountPrinterPages(IExportPrinterPages& pages, wxSize page_mm, bool landscape, int limit) {
  if (page_mm.x <= 0 || page_mm.y <= 0)
    page_mm = landscape ? wxSize(kA4LongSideMm, kA4ShortSideMm) : wxSize(kA4ShortSideMm, kA4LongSideMm);
  // Nothing needs to be seen: a one-pixel bitmap clips every drawing.
  wxBitmap scratch(1, 1);
  wxMemoryDC dc(scratch);
  const wxSize ppi = dc.GetPPI();
  // Millimetres become pixels, cut to whole ones: at 96 ppi, A4 upright is 210 * 96 / 25.4 = 793
  // wide and 1122 high.
  const PrintPageBounds bounds{0, 0, static_cast<LONG>(page_mm.x * ppi.x / 25.4),
                               static_cast<LONG>(page_mm.y * ppi.y / 25.4)};
  for (int page = 1; page <= limit; ++page) {
    const HRESULT drawn = pages.DrawPage(kAspectDocPrint, page, &dc, &bounds);
    // E_FAIL: this page, drawn, was the last.
    if (drawn == E_FAIL) return page;
    // This page was not drawn, so the one before was the last; a failure on page 1 gives 0.
    if (drawn != S_OK) return page - 1;
  }
  return limit;
}

}  // namespace kelo::dialogs
