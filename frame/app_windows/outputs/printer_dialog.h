// CKeloPrintDialog: the frame's print (or print set-up) dialog: the
// destination with its page settings, and below it the printer export's
// option page ("Quorvane.Kelo.Export.Printer.Gui"), which chooses the
// parts of a record that go on paper. The destination is one of the
// printing system's printers, which the dialog lists as the system reports
// them, or, where the job allows it, a file (PDF or PostScript); where
// there is no printer at all the dialog says so. It starts with the
// printer last confirmed (printer_device_mode.h), else the system's
// default; Properties opens the page set-up (paper and orientation) over
// it. The options are those kept for the printer in the profile, else the
// defaults, and live in the dialog's COutputSettings.
//
// OK takes the page's options into the output settings and keeps them,
// with the printer and its page settings, in the profile; the data then
// name the printer, or ask for a file (GetPrintToFile). With nothing to
// print on, the print dialog's OK is disabled. With SetNoOptionsPage(true), or when the page
// cannot be made, the dialog shows the destination alone and OK changes no
// options.
//
// GUI thread only; the caller owns the dialog.
#pragma once

#include <wx/cmndata.h>
#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/app/outputs/output_settings.h"
#include "kits/companion/printing/printer_list.h"
#include "platform/ui/view_control.h"

class wxChoice;
class wxStaticText;

namespace kelo::app {

class CKeloPrintDialog : public wxDialog {
 public:
  static constexpr int kMinPage = 1;
  static constexpr int kMaxPage = 0xFFFF;
  // The option page takes the placeholder's place and id.
  static constexpr int kIdPlaceholder = 1026;
  static constexpr int kIdPrinter = 1027;
  static constexpr int kIdProperties = 1028;
  static constexpr int kIdNoPrinter = 1029;

  // A set-up dialog confirms the page settings also with no printer to
  // choose.
  CKeloPrintDialog(bool setup_only, wxWindow* parent = nullptr);
  ~CKeloPrintDialog() override;

  void SetNoOptionsPage(bool suppress) { no_options_page_ = suppress; }
  COutputSettings& GetOutputSettings() { return settings_; }
  // Whether the job may go to a file is its EnablePrintToFile.
  wxPrintDialogData& GetPrintDialogData() { return data_; }
  const kelo::ui::CViewControlHost& GetOptionsPage() const { return page_; }
  // The destinations offered, in their order: printers by name, the file
  // as the empty name.
  const std::vector<std::string>& GetDestinations() const { return destinations_; }

  // Makes the option page, then runs modally: wxID_OK or wxID_CANCEL.
  int ShowModal() override;

 private:
  void MakeOptionsPage();
  // Offers the printers found so far; the choice stays where the user put
  // it, else goes where the dialog starts.
  void ShowDestinations();
  int StartingDestination();
  void OnProperties(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  const bool setup_only_;
  bool no_options_page_ = false;
  wxPrintDialogData data_;
  COutputSettings settings_;
  kelo::ui::CViewControlHost page_;
  wxWindow* placeholder_ = nullptr;
  wxChoice* destination_ = nullptr;
  wxStaticText* no_printer_ = nullptr;
  std::vector<std::string> destinations_;
  bool chosen_by_user_ = false;
  // Last: it reports into the members above.
  std::unique_ptr<CPrinterList> printers_;
};

}  // namespace kelo::app
