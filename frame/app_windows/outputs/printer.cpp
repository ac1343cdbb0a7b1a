#include "frame/app_windows/outputs/printer.h"

#include <wx/app.h>
#include <wx/print.h>
#include <wx/toplevel.h>

#include "frame/app/application_services.h"
#include "frame/app_windows/outputs/print_job_window.h"
#include "frame/app_windows/outputs/printer_device_mode.h"
#include "frame/app_windows/outputs/printer_dialog.h"

namespace kelo::app {
namespace {

constexpr size_t kMaxDocumentName = 31;

// The printing system's side of a job: it asks for pages one after the
// other and stops at the first that the printer's hooks do not want.
class CPrinterPrintout : public wxPrintout {
 public:
  CPrinterPrintout(const wxString& title, CPrinter& printer, PrintInfo& info)
      : wxPrintout(title), printer_(printer), info_(info) {}

  void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override {
    *min_page = *from = static_cast<int>(info_.min_page);
    *max_page = *to = static_cast<int>(info_.max_page);
  }
  void OnBeginPrinting() override {
    if (wxDC* dc = GetDC()) printer_.OnBeginPrinting(*dc, info_);
  }
  bool HasPage(int page) override {
    wxDC* dc = GetDC();
    if (!dc || page < static_cast<int>(info_.min_page) || page > static_cast<int>(info_.max_page)) return false;
    info_.current_page = static_cast<UINT>(page);
    printer_.OnPrepareDC(*dc, info_);
    return info_.continue_printing;
  }
  bool OnPrintPage(int page) override {
    wxDC* dc = GetDC();
    if (!dc) return false;
    info_.current_page = static_cast<UINT>(page);
    info_.draw_rect = wxRect(wxPoint(0, 0), dc->GetSize());
    printer_.OnPrint(*dc, info_);
    return true;
  }
  void OnEndPrinting() override { printer_.OnEndPrinting(info_); }

 private:
  CPrinter& printer_;
  PrintInfo& info_;
};

// Keeps the main window from taking input while a job runs.
class CMainWindowDisabled {
 public:
  CMainWindowDisabled() : window_(wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
    if (window_ && !window_->IsEnabled()) window_ = nullptr;
    if (window_) window_->Disable();
  }
  ~CMainWindowDisabled() {
    if (window_) window_->Enable();
  }
  CMainWindowDisabled(const CMainWindowDisabled&) = delete;
  CMainWindowDisabled& operator=(const CMainWindowDisabled&) = delete;

 private:
  wxWindow* window_;
};

// The program's print dialog with the printer alone: the printer, its
// page settings and whether to print to a file come from it, the pages
// stay the job's.
bool RunPrintDialog(wxWindow* parent, wxPrintDialogData& data) {
  CKeloPrintDialog dialog(false, parent);
  dialog.SetNoOptionsPage(true);
  wxPrintDialogData& shown = dialog.GetPrintDialogData();
  shown.EnablePrintToFile(data.GetEnablePrintToFile());
  if (dialog.ShowModal() != wxID_OK) return false;
  data.SetPrintData(shown.GetPrintData());
  data.SetPrintToFile(shown.GetPrintToFile());
  return true;
}

}  // namespace

bool CPrinter::Print(wxWindow* owner) {
  // What the job needs of its owner is taken now, and its dialogs stand
  // over the top-level window: the owner may close while they are open.
  const wxString title = owner ? owner->GetLabel().Left(kMaxDocumentName) : wxString();
  wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
  PrintInfo info;
  if (!OnPreparePrinting(top, info)) return false;
  if (info.dialog_data.GetPrintToFile() && !ChoosePrintFile(top, info.dialog_data)) return false;
  std::unique_ptr<wxPrintout> printout = MakePrintout(title, info);
  CMainWindowDisabled disabled;
  // The pages that print users' sheets are handed no window side yet.
  return RunPrintJob(*printout, info.dialog_data, title, ReportToUser(ApplicationWindowOrNone()));
}

std::unique_ptr<wxPrintout> CPrinter::MakePrintout(const wxString& title, PrintInfo& info) {
  return std::make_unique<CPrinterPrintout>(title, *this, info);
}

bool CPrinter::OnPreparePrinting(wxWindow* owner, PrintInfo& info) {
  wxPrintDialogData& data = info.dialog_data;
  data.SetMinPage(static_cast<int>(info.min_page));
  data.SetMaxPage(static_cast<int>(info.max_page));
  data.SetFromPage(static_cast<int>(info.min_page));
  data.SetToPage(static_cast<int>(info.max_page));
  // A direct job goes to the printer chosen last, else the system's default.
  if (info.direct) {
    LoadPrinterSettings(data.GetPrintData());
    return true;
  }
  return dialog_ ? dialog_(owner, data) : RunPrintDialog(owner, data);
}

void CPrinter::OnPrepareDC(wxDC&, PrintInfo& info) {
  info.continue_printing = info.max_page != PrintInfo::kOpenEnd || info.current_page == 1;
}

}  // namespace kelo::app
