// CDialogPrint: the system print dialog as the user printer uses it for
// the users' data sheets: no selection, no page numbers, copies from the
// printer's own settings, no printing to a file; pages 1 to 65535. Its
// texts are the desktop's own, so there are no branding words to replace.
// GUI thread only.
#pragma once

#include <wx/cmndata.h>

class wxWindow;

namespace kelo::dialogs {

class CDialogPrint {
 public:
  static constexpr int kMinPage = 1;
  static constexpr int kMaxPage = 65535;

  explicit CDialogPrint(wxWindow* parent = nullptr);

  wxPrintDialogData& GetPrintDialogData() { return data_; }
  const wxPrintDialogData& GetPrintDialogData() const { return data_; }
  // Shows the system dialog; true when the user chose to print.
  bool DoModal();

 private:
  wxWindow* parent_;
  wxPrintDialogData data_;
};

}  // namespace kelo::dialogs
