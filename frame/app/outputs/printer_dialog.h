// CKeloPrintDialog: the frame's print (or print set-up) dialog: the printer
// with its page settings, and below it the printer export's option page
// ("Quorvane.Kelo.Export.Printer.Gui"), which chooses the parts of a record
// that go on paper. The printer and its page settings start as they were
// last confirmed (printer_device_mode.h); Properties opens the system's
// print (set-up) dialog over them. The options are those kept for the
// printer in the profile, else the defaults, and live in the dialog's
// COutputSettings.
//
// OK takes the page's options into the output settings and keeps them,
// with the printer and its page settings, in the profile. With
// SetNoOptionsPage(true), or when the page cannot be made, the dialog shows
// the printer alone and OK changes no options.
//
// GUI thread only; the caller owns the dialog.
#pragma once

#include <wx/cmndata.h>
#include <wx/dialog.h>

#include "frame/app/outputs/output_settings.h"
#include "platform/ui/view_control.h"

class wxStaticText;

namespace kelo::app {

class CKeloPrintDialog : public wxDialog {
 public:
  static constexpr int kMinPage = 1;
  static constexpr int kMaxPage = 0xFFFF;
  // The option page takes the placeholder's place and id.
  static constexpr int kIdPlaceholder = 1026;
  static constexpr int kIdPrinterName = 1027;
  static constexpr int kIdProperties = 1028;

  CKeloPrintDialog(bool setup_only, wxWindow* parent = nullptr);
  ~CKeloPrintDialog() override;

  void SetNoOptionsPage(bool suppress) { no_options_page_ = suppress; }
  COutputSettings& GetOutputSettings() { return settings_; }
  wxPrintDialogData& GetPrintDialogData() { return data_; }
  const kelo::ui::CViewControlHost& GetOptionsPage() const { return page_; }

  // Makes the option page, then runs modally: wxID_OK or wxID_CANCEL.
  int ShowModal() override;

 private:
  void MakeOptionsPage();
  void ShowPrinterName();
  void OnProperties(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  const bool setup_only_;
  bool no_options_page_ = false;
  wxPrintDialogData data_;
  COutputSettings settings_;
  kelo::ui::CViewControlHost page_;
  wxWindow* placeholder_ = nullptr;
  wxStaticText* printer_name_ = nullptr;
};

}  // namespace kelo::app
