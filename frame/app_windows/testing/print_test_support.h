// What the window tests of printing share: choosing a destination of the
// program's print dialog as a user does, and the text of a printed file
// as the desktop's tools read it back. GUI thread.
#pragma once

#include <wx/choice.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "frame/app_windows/outputs/printer_dialog.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::app::testing {

// Picks the destination in the dialog's choice and sends the choice's
// event, as a click does; the empty name is the file. False when the
// dialog does not offer it.
inline bool ChooseDestination(CKeloPrintDialog& dialog, const std::string& destination) {
  const std::vector<std::string>& offered = dialog.GetDestinations();
  const auto found = std::find(offered.begin(), offered.end(), destination);
  auto* choice = wxDynamicCast(dialog.FindWindow(CKeloPrintDialog::kIdPrinter), wxChoice);
  if (found == offered.end() || !choice) return false;
  const int index = static_cast<int>(found - offered.begin());
  choice->SetSelection(index);
  wxCommandEvent chosen(wxEVT_CHOICE, CKeloPrintDialog::kIdPrinter);
  chosen.SetInt(index);
  chosen.SetEventObject(choice);
  return choice->GetEventHandler()->ProcessEvent(chosen);
}

// The text of a PDF (poppler) or PostScript (ghostscript) file; empty
// when the tool cannot read it.
inline std::string PrintedText(const std::filesystem::path& file) {
  using kelo::sys::testing::Quoted;
  const auto read = file.extension() == ".ps"
                        ? kelo::sys::testing::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite "
                                                         "-sOutputFile=- " + Quoted(file))
                        : kelo::sys::testing::RunCommand("pdftotext -layout " + Quoted(file) + " -");
  return read.status == 0 ? read.output : std::string();
}

}  // namespace kelo::app::testing
