// The print preview of a job: a frame of its own above the owner's
// top-level window, taking most of the screen and the largest zoom that
// shows the whole page, and active, as a dialog is, so the user's keys
// reach it. The preview owns both printouts, the frame the preview.
//
// GUI thread only.
#pragma once

#include <wx/cmndata.h>
#include <wx/print.h>

#include <memory>

namespace kelo::app {

// `shown` draws the pages on the screen, `printed` prints them from the
// preview; false, and nothing shown, when the job cannot be laid out.
bool ShowPrintPreview(wxWindow* owner, std::unique_ptr<wxPrintout> shown, std::unique_ptr<wxPrintout> printed,
                      wxPrintData& data, const wxString& title);

}  // namespace kelo::app
