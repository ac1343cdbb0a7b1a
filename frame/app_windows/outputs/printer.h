// CPrinter: a print job of pages that no view shows, with the hooks of a
// view's printing: OnPreparePrinting chooses the printer (the print dialog,
// or none for a direct job), OnBeginPrinting and OnEndPrinting frame the
// job, and for every page OnPrepareDC decides whether it is printed and
// OnPrint draws it. A job whose last page is not known beforehand keeps
// the open end kOpenEnd as its maximum page: then only the first page is
// printed unless a hook asks for more.
//
// Print runs the job (print_job.h); MakePrintout hands the same page loop
// to a caller that owns the device context. GUI thread only; the printer
// lives for one job.
#pragma once

#include <wx/cmndata.h>
#include <wx/gdicmn.h>

#include <functional>
#include <memory>

#include "platform/base/wintypes.h"

class wxDC;
class wxPrintout;
class wxWindow;

namespace kelo::app {

// What a job knows while it runs.
struct PrintInfo {
  static constexpr UINT kOpenEnd = 0xFFFF;

  wxPrintDialogData dialog_data;  // the printer, its page set-up and copies
  bool direct = false;            // printed without a dialog
  UINT min_page = 1;
  UINT max_page = kOpenEnd;
  UINT current_page = 1;
  bool continue_printing = true;
  wxRect draw_rect;  // the whole printable page, in the context's units
};

// Shows a print dialog over `data`; true when the user chose to print.
using PrintDialogRunner = std::function<bool(wxWindow* parent, wxPrintDialogData& data)>;

class CPrinter {
 public:
  CPrinter() = default;
  virtual ~CPrinter() = default;
  CPrinter(const CPrinter&) = delete;
  CPrinter& operator=(const CPrinter&) = delete;

  // The dialog of OnPreparePrinting; without one the program's print
  // dialog with the printer alone.
  void SetPrintDialog(PrintDialogRunner runner) { dialog_ = std::move(runner); }

  // Runs the job; its document name is the owner's title, cut to 31
  // characters, and its dialogs stand over the owner's top-level window,
  // which OnPreparePrinting is given. When the dialog chose printing to a
  // file, a save dialog asks for the file first. The main window takes no input meanwhile.
  // False when a dialog was cancelled or nothing was printed; a printer
  // that refuses the job is told to the user later.
  bool Print(wxWindow* owner);
  // The page loop of a prepared job; it refers to this printer and `info`,
  // which must outlive it.
  std::unique_ptr<wxPrintout> MakePrintout(const wxString& title, PrintInfo& info);

  // The hooks, called in this order.
  // Presets the page range and, unless the job is direct, shows the print
  // dialog; false when it was cancelled.
  virtual bool OnPreparePrinting(wxWindow* owner, PrintInfo& info);
  virtual void OnBeginPrinting(wxDC& dc, PrintInfo& info) {}
  // Before each page: an open-ended job goes on past its first page only
  // when the maximum page was set.
  virtual void OnPrepareDC(wxDC& dc, PrintInfo& info);
  virtual void OnPrint(wxDC& dc, PrintInfo& info) {}
  virtual void OnEndPrinting(PrintInfo& info) {}

 private:
  PrintDialogRunner dialog_;
};

}  // namespace kelo::app
