// CExportPrintout: the print job of one storage (a routine test, an audit
// trail, a service note), whose pages the printer export module lays out
// and draws on the job's device context, one after the other until the
// module says a page was the last. A job whose module cannot be made, or
// that has no storage, prints nothing.
//
// GUI thread only; it lives for one job.
#pragma once

#include <wx/print.h>

#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/export/export_interfaces.h"

namespace kelo::views {

class CExportPrintout : public wxPrintout {
 public:
  CExportPrintout(const wxString& title, const kelo::corelib::CKeloStorage& storage, bool landscape);

  // Whether the job is meant to be landscape (the print setup follows it).
  bool IsLandscape() const { return landscape_; }

  void OnPreparePrinting() override;
  void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void OnEndPrinting() override;

 private:
  kelo::corelib::CKeloStorage storage_;
  bool landscape_;
  CComPtr<kelo::exports::IExport> module_;
  // The pages known to follow: the next one while the module asks for it.
  int last_page_ = 0;
};

// Runs the job through the print dialog, the page set up in the job's
// orientation; false when nothing was printed.
bool RunPrintJob(wxWindow* parent, CExportPrintout& printout);

}  // namespace kelo::views
