// What ties a print job (kits/companion/printing/print_job.h) to kelo's
// windows: its reports go to the warning box of a window side, and the
// file of a job that prints to a file is chosen in kelo's file dialog.
// GUI thread only.
#pragma once

#include <wx/cmndata.h>

#include "frame/app/window_side.h"
#include "kits/companion/printing/print_job.h"

class wxWindow;

namespace kelo::app {

// A warning box of the dialog provider that `window` has when the report
// comes (a printer's refusal comes later, from the event loop); without
// one nobody is told. The window side must outlive the job's reports.
PrintReport ReportToUser(const CWindowSide& window);

// Asks for the file of a job that prints to a file ("PDF (*.pdf)",
// "PostScript (*.ps)"; a name without extension is a PDF) and sets it in
// `data`; false when cancelled.
bool ChoosePrintFile(wxWindow* owner, wxPrintDialogData& data);

}  // namespace kelo::app
