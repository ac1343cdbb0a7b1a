/*
 * Gives a print job its two ties to the user: a callback that shows its messages as warnings, and
 * a file chooser that writes name and print mode into the job's data.
 */
#include "frame/app_windows/outputs/print_job_window.h"

#include "frame/app_windows/outputs/file_dialog_ext.h"
#include "kits/companion/printing/window_text.h"

namespace kelo::app {
namespace {

// The printing system writes the job in the format the file's name says.
constexpr char kPrintFileFilter[] = "PDF (*.pdf)|*.pdf|PostScript (*.ps)|*.ps|";

}  // namespace

PrintReport ReportToUser(const CWindowSide& window) {
  return [&window](const CString& message) {
    if (IDialogProvider* dialogs = window.GetDialogProvider()) dialogs->ShowMessageBox(message, MB_OK | MB_ICONWARNING);
  };
}

bool ChoosePrintFile(wxWindow* owner, wxPrintDialogData& data) {
  CFileDialogExt dialog(false, owner);
  dialog.SetFilter(CString(kPrintFileFilter));
  // Leaves before `data` is touched, so a cancelled choice keeps the job's former file name and
  // mode.
  if (dialog.DoModal() != wxID_OK) return false;
  data.GetPrintData().SetFilename(ToWx(WithDefaultExtension(dialog.GetPathName(), "pdf")));
  data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
  data.SetPrintToFile(true);
  return true;
}

}  // namespace kelo::app
