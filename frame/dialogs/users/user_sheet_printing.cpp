/*
 * Gives the printer a callback that shows the frame's print dialog, then runs the job.
 */
#include "frame/dialogs/users/user_sheet_printing.h"

#include "frame/dialogs/dialog_print.h"

namespace kelo::dialogs {

bool PrintUserSheets(wxWindow* parent, kelo::app::CPrinterUser& printer) {
  printer.SetPrintDialog([](wxWindow* owner, wxPrintDialogData& data) {
    CDialogPrint dialog(owner);
    // The job's settings preset the dialog; data is overwritten only after the dialog was
    // confirmed.
    dialog.GetPrintDialogData().SetPrintData(data.GetPrintData());
    if (!dialog.DoModal()) return false;
    data = dialog.GetPrintDialogData();
    return true;
  });
  return printer.Print(parent);
}

}  // namespace kelo::dialogs
