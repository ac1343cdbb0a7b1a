// CountPrinterPages: how many pages the printer export module lays the
// job out on, known before the first page is printed, so that the print
// dialog and the print preview can say "page 2 of 3". The module has each
// page drawn on a scratch context of the screen's resolution and the
// job's page size, until it says a page was the last.
//
// GUI thread only. The module must have taken its storage (IExport::Export)
// and is best one of its own: counting leaves it at the last page.
#pragma once

#include <wx/gdicmn.h>

namespace kelo::printer {
struct IExportPrinterPages;
}

namespace kelo::dialogs {

// The page size (millimetres) of a job that does not know its own: A4.
inline constexpr int kA4LongSideMm = 297;
inline constexpr int kA4ShortSideMm = 210;

// At least 1 while the module draws anything, at most `limit`; 0 when the
// module draws no page. A job without a page size counts on A4 in the
// orientation given.
int CountPrinterPages(kelo::printer::IExportPrinterPages& pages, wxSize page_mm, bool landscape, int limit);

}  // namespace kelo::dialogs
