#include "frame/documents/record_printout.h"

#include "platform/com/class_factory.h"
#include "export/printer/printer_export_interfaces.h"
#include "frame/dialogs/property_sheet_record.h"

namespace kelo::documents {
namespace {

// The page numbers a job may ask for; the module tells the last one.
constexpr int kPageLimit = 9999;

}  // namespace

CRecordPrintout::CRecordPrintout(const CKeloStorage& record, kelo::dialogs::CPropertySheetRecord* sheet)
    : wxPrintout("Record"), record_(record), settings_(CKeloStorage::CreateTemporary(smfSingleWriter)) {
  // The printout shows the chart as the screen does.
  if (sheet && settings_.IsValid()) sheet->SaveChartSettings(settings_);
}

CRecordPrintout::~CRecordPrintout() = default;

void CRecordPrintout::OnBeginPrinting() {
  pages_ = nullptr;
  module_ = nullptr;
  last_page_ = 0;
  if (!record_.IsValid()) return;
  CLSID clsid{};
  CComPtr<IExport> module;
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPrinter, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))))
    return;
  if (FAILED(module->Export(settings_.GetDispatch(), nullptr, record_.GetDispatch()))) return;
  CComPtr<IExportPrinterPages> pages;
  if (FAILED(module->QueryInterface(IID_IExportPrinterPages, reinterpret_cast<void**>(&pages)))) return;
  module_ = module;
  pages_ = pages;
}

void CRecordPrintout::OnEndPrinting() {
  pages_ = nullptr;
  module_ = nullptr;
}

void CRecordPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to) {
  *min_page = 1;
  *max_page = kPageLimit;
  *from = 1;
  *to = kPageLimit;
}

bool CRecordPrintout::HasPage(int page) { return pages_ && (last_page_ == 0 || page <= last_page_); }

bool CRecordPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!pages_ || !dc) return false;
  const wxSize size = dc->GetSize();
  const PrintPageBounds bounds{0, 0, size.x, size.y};
  const HRESULT hr = pages_->DrawPage(kAspectDocPrint, page, dc, &bounds);
  // E_FAIL: this page, drawn, was the last.
  if (hr == E_FAIL) last_page_ = page;
  return hr == S_OK || hr == E_FAIL;
}

}  // namespace kelo::documents
