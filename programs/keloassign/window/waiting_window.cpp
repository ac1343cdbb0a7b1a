/*
 * Shows a small frame with a message and an animation loaded from the program folder, and paints
 * its own background around the animation. The constructor loads the file and starts it at once;
 * Play and Stop control it later, and loaded_ remembers whether there is anything to play.
 */
#include "programs/keloassign/window/waiting_window.h"

#include <wx/dcclient.h>
#include <wx/animate.h>
#include <wx/generic/animate.h>
#include <wx/region.h>

#include "programs/keloassign/core/client_log.h"
#include "platform/ui/child_window.h"

namespace kelo::assign {
namespace {

const wxPoint kAnimationAt(33, 25);
const wxPoint kMessageAt(17, 5);
const wxSize kWaitingSize(100, 50);

}  // namespace

CWaitingWindow::CWaitingWindow(wxWindow* parent, const std::filesystem::path& app_folder, std::string message)
    : wxFrame(parent, wxID_ANY, _("Waiting"), wxDefaultPosition, kWaitingSize,
              wxBORDER_SIMPLE | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, "frame"),
      message_(std::move(message)) {
  SetBackgroundColour(*wxWHITE);
  CentreOnParent();
  animation_ = kelo::ui::MakeChildWindow<wxGenericAnimationCtrl>(this, wxID_ANY, wxNullAnimation, kAnimationAt,
                                                                 wxDefaultSize, wxBORDER_NONE, "animationctrl");
  loaded_ = animation_->LoadFile((app_folder / "img" / "progress.ani").string(), wxANIMATION_TYPE_ANY);
  if (loaded_) animation_->Play();
  Bind(wxEVT_PAINT, &CWaitingWindow::OnPaint, this);
  // A frame stretches its only child over the whole window; the animation
  // keeps its place beside the message.
  Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
}

// A file that did not load and an animation that refuses to start end in the same log entry and
// the same false.
bool CWaitingWindow::Play() {
  if (loaded_ && animation_->Play()) return true;
  LogFailure("waiting window", "Invalid animation");
  return false;
}

void CWaitingWindow::Stop() { animation_->Stop(); }

void CWaitingWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // The background leaves out the animation's rectangle, so that repainting does not wipe the
  // current frame. The clipping is lifted again before the message is drawn.
  wxRegion background(GetClientRect());
  background.Subtract(animation_->GetRect());
  dc.SetDeviceClippingRegion(background);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.DestroyClippingRegion();
  dc.SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  dc.DrawText(wxString::FromUTF8(message_), kMessageAt);
}

}  // namespace kelo::assign
