// The printing of users' data sheets from the user administration: one job
// through the frame's print dialog (CDialogPrint) with the parent as owner.
// GUI thread only.
#pragma once

#include "frame/app_windows/outputs/printer_user.h"

class wxWindow;

namespace kelo::dialogs {

// False when the dialog was cancelled or nothing was printed.
bool PrintUserSheets(wxWindow* parent, kelo::app::CPrinterUser& printer);

}  // namespace kelo::dialogs
