#include "frame/dialogs/dialog_print.h"

#include <wx/printdlg.h>

namespace kelo::dialogs {

CDialogPrint::CDialogPrint(wxWindow* parent) : parent_(parent) {
  data_.SetMinPage(kMinPage);
  data_.SetMaxPage(kMaxPage);
  data_.SetFromPage(kMinPage);
  data_.SetToPage(kMinPage);
  data_.EnableSelection(false);
  data_.EnablePageNumbers(false);
  data_.EnablePrintToFile(false);
  data_.SetAllPages(true);
}

bool CDialogPrint::DoModal() {
  wxPrintDialog dialog(parent_, &data_);
  if (dialog.ShowModal() != wxID_OK) return false;
  data_ = dialog.GetPrintDialogData();
  return true;
}

}  // namespace kelo::dialogs
