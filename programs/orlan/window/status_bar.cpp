/*
 * Fills a three-field status bar: state text beside a button in field 0, the user in field 1 and
 * the time in field 2, rewritten by a one-second timer. The button is an ordinary child window, so
 * it is placed again on each resize.
 */
#include "programs/orlan/window/status_bar.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/intl.h>

#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

constexpr int kFieldWidths[] = {-1, 250, 100};
constexpr int kButtonSide = 16;
// The field's text starts after the button.
constexpr char kTextIndent[] = "        ";

}  // namespace

OrlanStatusBar::OrlanStatusBar(wxWindow* frame, std::function<void()> show_home)
    : wxStatusBar(frame, wxID_ANY, wxSTB_SIZEGRIP, "statusBar"), show_home_(std::move(show_home)), clock_(this) {
  // The fields must exist before any text is set into them.
  SetFieldsCount(3, kFieldWidths);
  SetStatusText(_("No user logged in"), 1);
  home_ = kelo::ui::MakeChildWindow<wxBitmapButton>(
      this, wxID_ANY, wxArtProvider::GetBitmap(wxART_GO_HOME, wxART_BUTTON, wxSize(kButtonSide, kButtonSide)),
      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW | wxBORDER_NONE, wxDefaultValidator, "button");
  home_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (show_home_) show_home_();
  });
  Bind(wxEVT_SIZE, &OrlanStatusBar::OnSize, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateClock(); }, clock_.GetId());
  clock_.Start(1000);
  UpdateClock();
  PlaceButton();
}

OrlanStatusBar::~OrlanStatusBar() { clock_.Stop(); }

void OrlanStatusBar::SetStateText(const wxString& text) { SetStatusText(kTextIndent + text, 0); }

void OrlanStatusBar::UpdateClock() { SetStatusText(wxDateTime::Now().Format("%X"), 2); }

void OrlanStatusBar::PlaceButton() {
  wxRect field;
  if (!GetFieldRect(0, field)) return;
  const wxSize size = home_->GetBestSize();
  // Centred by height: a button 22 high in a field 30 high starts 4 below the field's top.
  home_->SetSize(field.x + 1, field.y + (field.height - size.y) / 2, size.x, size.y);
}

void OrlanStatusBar::OnSize(wxSizeEvent& event) {
  PlaceButton();
  // Without Skip the base class would not see the size event.
  event.Skip();
}

}  // namespace kelo::orlan
