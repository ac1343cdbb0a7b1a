#include "frame/documents/record_printout.h"

#include "platform/corelib/text/compact_name.h"
#include "platform/com/class_factory.h"
#include "export/printer/printer_export_interfaces.h"
#include "frame/dialogs/printer_page_count.h"
#include "frame/dialogs/property_sheet_record.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_record.h"

namespace kelo::documents {

using kelo::printer::PrintPageBounds;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::corelib::CCompactName;
using kelo::printer::IExportPrinterPages;
using kelo::printer::IID_IExportPrinterPages;
using kelo::printer::kAspectDocPrint;

using kelo::store::CKeloStoreOutputOptions;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreOutput;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::store::CKeloStoreRecord;

using kelo::exports::IExport;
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

CComPtr<IExportPrinterPages> CRecordPrintout::MakePages(CComPtr<IExport>& module) const {
  module = nullptr;
  if (!record_.IsValid()) return nullptr;
  CLSID clsid{};
  CComPtr<IExport> made;
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPrinter, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&made))))
    return nullptr;
  if (FAILED(made->Export(settings_.GetDispatch(), nullptr, record_.GetDispatch()))) return nullptr;
  CComPtr<IExportPrinterPages> pages;
  if (FAILED(made->QueryInterface(IID_IExportPrinterPages, reinterpret_cast<void**>(&pages)))) return nullptr;
  module = made;
  return pages;
}

void CRecordPrintout::OnBeginPrinting() {
  last_page_ = 0;
  pages_ = nullptr;
  pages_ = MakePages(module_);
}

void CRecordPrintout::OnEndPrinting() {
  pages_ = nullptr;
  module_ = nullptr;
}

CKeloStorage CRecordPrintout::GetHardcopyOptions() const {
  if (!record_.IsValid()) return CKeloStorage();
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record_).GetDevice();
  CManagedObjectPtr<CKeloStoreOutput> output = device ? device->GetOutput(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> options = output ? output->GetHardcopy(false, false) : nullptr;
  return options ? options->GetStorage() : CKeloStorage();
}

bool CRecordPrintout::TakeOptions(const CKeloStorage& options) {
  if (!options.IsValid() || !settings_.IsValid()) return true;
  const CKeloStoreOutputOptions chosen_parts(options);
  bool chosen = false;
  for (ULONG part = CKeloStoreOutputOptions::CHART; part <= CKeloStoreOutputOptions::INFORMATION; ++part)
    chosen = chosen || chosen_parts.GetOption(part);
  if (!chosen) return false;
  // The module finds the options by their class, also where they were made
  // apart from any record and so have no name of their own.
  const CString options_class = options.GetClass();
  const CComBSTR name = CCompactName::MakeCompactNameOf(options_class.GetString());
  CKeloStorage copy = settings_.CreateStorage(name.m_str, sofNone);
  return copy.IsValid() && copy.SetClass(options_class.GetString()) && copy.AddCopyOf(options, false);
}

int CRecordPrintout::CountPages() {
  if (counted_pages_ >= 0) return counted_pages_;
  CComPtr<IExport> module;
  CComPtr<IExportPrinterPages> pages = MakePages(module);
  int width = 0, height = 0;
  GetPageSizeMM(&width, &height);
  counted_pages_ = pages ? kelo::dialogs::CountPrinterPages(*pages, wxSize(width, height), true, kPageLimit) : 0;
  return counted_pages_;
}

// A preview says how many pages there are. A print job asks for pages until
// the module says the last, so that no page is left out where the printer
// lays the record out on more pages than the count on the screen.
void CRecordPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to) {
  *min_page = 1;
  *from = 1;
  const int counted = IsPreview() ? CountPages() : 0;
  *max_page = *to = counted > 0 ? counted : kPageLimit;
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
