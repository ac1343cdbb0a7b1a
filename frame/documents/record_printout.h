// CRecordPrintout: the printout of one record through the printer export
// module (created by its ProgID): the module lays the record out with the
// chart as the record sheet shows it, and draws page after page on the
// print job's device context until it reports the last one. Without the
// module the job prints nothing. A preview knows the number of pages
// before it shows the first.
//
// GUI thread only; it lives for one print job and holds the module from
// OnBeginPrinting to OnEndPrinting.
#pragma once

#include <wx/print.h>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/com/com_ptr.h"

namespace kelo::printer {
struct IExportPrinterPages;
}

namespace kelo::exports {
struct IExport;
}

namespace kelo::dialogs {
class CPropertySheetRecord;
}

namespace kelo::documents {

class CRecordPrintout : public wxPrintout {
 public:
  // The sheet (none allowed) gives the chart's layout as it is now; the
  // printout keeps a copy, so the sheet may go before it.
  CRecordPrintout(const kelo::corelib::CKeloStorage& record, kelo::dialogs::CPropertySheetRecord* sheet);
  ~CRecordPrintout() override;

  void OnBeginPrinting() override;
  void OnEndPrinting() override;
  void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;

  // Whether the module was made and took the record.
  bool HasModule() const { return static_cast<bool>(pages_); }
  // The number of the last page once it was printed, else 0.
  int GetLastPage() const { return last_page_; }
  // The pages the module lays the record out on, counted once before the
  // first is printed; 0 without the module.
  int CountPages();
  // The record's hard-copy options (a device's "3000.Output"); invalid
  // when the record has none.
  kelo::corelib::CKeloStorage GetHardcopyOptions() const;
  // A print job (not a preview) prints what the given output options
  // choose: a copy of them goes to the module with the job. False when
  // none of the parts of a printout (chart, report, protocols, user
  // fields, measured values, information) is chosen: the job prints
  // nothing then. Without options the module prints its defaults.
  bool TakeOptions(const kelo::corelib::CKeloStorage& options);
  // TakeOptions with the record's hard-copy options.
  bool TakeHardcopyOptions() { return TakeOptions(GetHardcopyOptions()); }

 private:
  // A module of its own that took the record; none when it cannot be made.
  CComPtr<kelo::printer::IExportPrinterPages> MakePages(CComPtr<kelo::exports::IExport>& module) const;

  kelo::corelib::CKeloStorage record_;
  // The job's settings for the module: the chart's layout in "Chart".
  kelo::corelib::CKeloStorage settings_;
  CComPtr<kelo::exports::IExport> module_;
  CComPtr<kelo::printer::IExportPrinterPages> pages_;
  int last_page_ = 0;
  int counted_pages_ = -1;
};

}  // namespace kelo::documents
