/*
 * Prints a storage by lending the job's device context to the printer export module.
 * OnPreparePrinting makes the module and gives it the storage; wxWidgets then asks HasPage and
 * calls OnPrintPage page by page, each drawn page deciding whether another follows, and
 * OnEndPrinting lets the module go. While module_ is null, nothing is printed.
 */
#include "frame/views/export_printout.h"

#include <limits>

#include "platform/com/class_factory.h"
#include "export/printer/printer_export_interfaces.h"

namespace kelo::views {

using kelo::printer::PrintPageBounds;
using kelo::corelib::CKeloStorage;

using kelo::printer::IExportPrinterPages;
using kelo::printer::kAspectDocPrint;

using kelo::exports::IExport;

CExportPrintout::CExportPrintout(const wxString& title, const CKeloStorage& storage, bool landscape)
    : wxPrintout(title), storage_(storage), landscape_(landscape) {}

void CExportPrintout::OnPreparePrinting() {
  module_ = nullptr;
  last_page_ = 0;
  if (!storage_.IsValid()) return;
  CLSID clsid{};
  CComPtr<IExport> module;
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPrinter, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))))
    return;
  if (FAILED(module->Export(nullptr, nullptr, storage_.GetDispatch()))) return;
  // Kept only once the module has taken the storage, so a non-null module_ means a job that can
  // print.
  module_ = module;
  last_page_ = 1;
}

// The number of pages is known only once the module has drawn the last.
void CExportPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to) {
  *min_page = 1;
  *from = 1;
  *max_page = *to = module_ ? std::numeric_limits<int>::max() : 0;
}

// last_page_ runs one ahead while pages follow: page 1 answered with S_OK makes it 2; page 2
// answered otherwise leaves it at 2, and page 3 is refused here.
bool CExportPrintout::HasPage(int page) { return module_ && page <= last_page_; }

bool CExportPrintout::OnPrintPage(int page) {
  CComPtr<IExportPrinterPages> pages;
  wxDC* dc = GetDC();
  if (!module_ || !dc || FAILED(module_->QueryInterface(IExportPrinterPages::kIid, reinterpret_cast<void**>(&pages))))
    return false;
  int width = 0, height = 0;
  dc->GetSize(&width, &height);
  const PrintPageBounds bounds{0, 0, width, height};
  // S_OK asks for the next page; anything else makes this the last.
  last_page_ = pages->DrawPage(kAspectDocPrint, page, dc, &bounds) == S_OK ? page + 1 : page;
  return true;
}

void CExportPrintout::OnEndPrinting() { module_ = nullptr; }

bool RunPrintJob(wxWindow* parent, CExportPrintout& printout) {
  wxPrintDialogData data;
  data.GetPrintData().SetOrientation(printout.IsLandscape() ? wxLANDSCAPE : wxPORTRAIT);
  data.EnableSelection(false);
  // No page range can be offered, as the page count is unknown before drawing.
  data.EnablePageNumbers(false);
  wxPrinter printer(&data);
  return printer.Print(parent, &printout, true);
}

}  // namespace kelo::views
