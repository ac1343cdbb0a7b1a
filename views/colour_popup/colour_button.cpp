/*
 * Draws a push button with a colour swatch and runs the life of one colour pop-up at a time. A
 * click, Space or Enter leads to DropDown, which opens the pop-up and keeps a pointer to it; the
 * pop-up's reports come back through OnPopup, which updates the colours and passes the news to the
 * listener. colour_ is the settled choice, while shown_ is what the face paints and may run ahead
 * of it during tracking.
 */
#include "views/colour_popup/colour_button.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace kelo::views::colour {

namespace {

// Packs red into the low byte and drops alpha, so pure blue becomes 0xFF0000. The top byte stays
// zero, so the result can't equal kDefaultColour.
Colour FromWx(const wxColour& colour) {
  return static_cast<Colour>(colour.Red()) | static_cast<Colour>(colour.Green()) << 8 |
         static_cast<Colour>(colour.Blue()) << 16;
}
wxColour ToWx(Colour colour) { return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

}  // namespace

CColorButton::CColorButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxWANTS_CHARS),
      default_colour_(FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE))) {
  // wxAutoBufferedPaintDC in OnPaint needs this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CColorButton::OnPaint, this);
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { DropDown(); });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN) {
      DropDown();
      return;
    }
    event.Skip();
  });
}

CColorButton::~CColorButton() {
  // The pop-up's callback captures this button, so it must be cut before the button is gone.
  if (popup_) popup_->Detach();
}

void CColorButton::SetColour(Colour colour) {
  colour_ = shown_ = colour;
  Refresh(false);
  Update();
}

void CColorButton::SetDefaultColour(Colour colour) {
  default_colour_ = colour;
  Refresh(false);
}

void CColorButton::SetTexts(std::string default_text, std::string custom_text) {
  default_text_ = std::move(default_text);
  custom_text_ = std::move(custom_text);
}

void CColorButton::Tell(ButtonMessage message, Colour colour) {
  if (listener_) listener_(message, colour);
}

void CColorButton::DropDown() {
  // One pop-up at a time; popup_ goes back to null only when the final report arrives.
  if (popup_) return;
  popup_open_ = true;
  Refresh(false);
  const wxRect rect = GetScreenRect();
  PopupSetup setup;
  setup.initial = colour_;
  setup.default_text = default_text_;
  setup.custom_text = custom_text_;
  // GetMetric gives -1 where the platform lacks the metric, hence the fallback of 2.
  setup.margin = wxSystemSettings::GetMetric(wxSYS_EDGE_X, this) > 0 ? wxSystemSettings::GetMetric(wxSYS_EDGE_X, this) : 2;
  setup.adjust_cell_size = true;
  // The button opens on a mouse release, so the next release may finish the pop-up without a new
  // press.
  setup.require_press = false;
  popup_ = CColourPopup::Open(this, wxPoint(rect.GetLeft(), rect.GetBottom() + 1), rect.height, setup,
                              [this](PopupMessage message, Colour colour) { OnPopup(message, colour); }, dialog_);
  Tell(ButtonMessage::kDropDown, colour_);
}

void CColorButton::OnPopup(PopupMessage message, Colour colour) {
  switch (message) {
    case PopupMessage::kChanged:
      // Tracking affects only the button's face. The listener hears kChanged either way, and
      // colour_ waits for the final choice.
      if (track_selection_) {
        shown_ = colour;
        Refresh(false);
      }
      Tell(ButtonMessage::kChanged, colour);
      return;
    case PopupMessage::kAccepted: {
      // Cleared before the listener is told, so a listener may call DropDown again from its
      // handler.
      popup_ = nullptr;
      popup_open_ = false;
      const Colour before = colour_;
      SetColour(colour);
      Tell(ButtonMessage::kCloseUp, colour);
      Tell(ButtonMessage::kAccepted, colour);
      if (colour != before) Tell(ButtonMessage::kChanged, colour);
      return;
    }
    case PopupMessage::kCancelled:
      popup_ = nullptr;
      popup_open_ = false;
      // A cancelled pop-up reports its initial colour, which also undoes any tracked colour in
      // shown_.
      SetColour(colour);
      Tell(ButtonMessage::kCloseUp, colour);
      Tell(ButtonMessage::kCancelled, colour);
      return;
  }
}

void CColorButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect client = GetClientRect();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  int flags = popup_open_ ? wxCONTROL_PRESSED : 0;
  if (!IsEnabled()) flags |= wxCONTROL_DISABLED;
  if (HasFocus()) flags |= wxCONTROL_FOCUSED;
  wxRendererNative::Get().DrawPushButton(this, dc, client, flags);
  wxRect content = wxRect(client).Deflate(4);
  if (popup_open_) content.Offset(1, 1);
  // The drop-down mark at the right.
  const int arrow_right = content.GetRight() - 1;
  const int arrow_y = content.y + content.height / 2 - 1;
  dc.SetPen(wxPen(IsEnabled() ? *wxBLACK : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
  dc.SetBrush(wxBrush(dc.GetPen().GetColour()));
  const wxPoint arrow[] = {{arrow_right - 4, arrow_y}, {arrow_right, arrow_y}, {arrow_right - 2, arrow_y + 2}};
  dc.DrawPolygon(3, arrow);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.DrawLine(arrow_right - 7, content.y, arrow_right - 7, content.GetBottom() + 1);
  if (!IsEnabled()) return;
  // Keeps the swatch clear of the separator: in a client 100 wide, content covers 4 to 95, the
  // separator is at 87 and the swatch ends at 85.
  content.width -= 10;
  dc.SetPen(*wxBLACK_PEN);
  // kDefaultColour has zero colour bytes and would paint black, so it is swapped for
  // default_colour_ first.
  dc.SetBrush(wxBrush(ToWx(shown_ == kDefaultColour ? default_colour_ : shown_)));
  dc.DrawRectangle(content);
}

}  // namespace kelo::views::colour
