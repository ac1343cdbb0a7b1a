/*
 * Carries a print job through the export module: the job's start creates the module and offers it
 * the first storage, each page is then drawn through the module's page interface, and the result
 * of that draw goes to OnPageDone, which decides whether another page follows. The members
 * module_, index_ and pending_ hold the state between these calls.
 */
#include "frame/app_windows/outputs/printer_storage.h"

#include "platform/com/class_factory.h"
#include "export/printer/printer_export_interfaces.h"

namespace kelo::app {

using kelo::printer::PrintPageBounds;
using kelo::corelib::CKeloStorage;

using kelo::printer::IExportPrinterPages;
using kelo::printer::kAspectDocPrint;

using kelo::exports::IExport;

void CPrinterStorage::OnPrepareDC(wxDC& dc, PrintInfo& info) {
  // A stop decided by OnPageDone stays.
  if (info.continue_printing) CPrinter::OnPrepareDC(dc, info);
}

void CPrinterStorage::OnBeginPrinting(wxDC&, PrintInfo&) {
  module_ = nullptr;
  CLSID clsid{};
  CComPtr<IExport> module;
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPrinter, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))))
    return;
  module_ = module;
  // A storage the module refuses shows at the first page.
  static_cast<void>(LoadModule());
}

void CPrinterStorage::OnPrint(wxDC& dc, PrintInfo& info) {
  CComPtr<IExportPrinterPages> pages;
  if (!LoadModule() ||
      FAILED(module_->QueryInterface(IExportPrinterPages::kIid, reinterpret_cast<void**>(&pages)))) {
    OnPageDone(E_FAIL, info);
    return;
  }
  const wxRect& rect = info.draw_rect;
  // The right and bottom of a wxRect are the last pixels inside it, so one is added for exclusive
  // bounds: left 0 and width 100 give GetRight() 99 and a bound of 100.
  const PrintPageBounds bounds{rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1};
  OnPageDone(pages->DrawPage(kAspectDocPrint, static_cast<LONG>(info.current_page), &dc, &bounds), info);
}

void CPrinterStorage::OnEndPrinting(PrintInfo&) { module_ = nullptr; }

void CPrinterStorage::OnPageDone(HRESULT result, PrintInfo& info) {
  if (result == S_OK) {
    info.continue_printing = true;
    info.max_page = info.current_page + 1;
  } else {
    info.max_page = info.current_page;
    info.continue_printing = false;
  }
}

bool CPrinterStorage::LoadModule() {
  if (!module_) return false;
  if (!pending_) return true;
  const CKeloStorage storage = GetStorage(index_);
  if (!storage.IsValid()) return false;
  if (FAILED(module_->Export(nullptr, nullptr, storage.GetDispatch()))) return false;
  // Cleared only once the export succeeded, so a refused storage stays pending for the next call.
  pending_ = false;
  return true;
}

}  // namespace kelo::app
