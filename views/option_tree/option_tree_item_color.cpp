/*
 * Draws a colour value as a bordered swatch with optional text, and edits it through a pop-up
 * instead of a child control. ShowEditor opens the pop-up with the current and default colours,
 * and its messages come back to OnPopup, which takes the colour and commits, or cancels. popup_ is
 * set only while a pop-up is open, and both drawing and opening depend on it.
 */
#include "views/option_tree/option_tree_item_color.h"

#include <wx/dc.h>

#include <cstdio>

#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

namespace {

constexpr int kSwatch = 12;

}  // namespace

// The pop-up's callback holds a pointer to this row, so an open pop-up must be ended before the
// row goes.
COptionTreeItemColor::~COptionTreeItemColor() { DestroyEditor(); }

bool COptionTreeItemColor::CreateColorItem(COptionTreeList& list, unsigned options) {
  if (!IsAttached() || list_) return false;
  list_ = &list;
  options_ = options;
  LoadFromBinding();
  return true;
}

// Red is in the low byte: 0x336699 reads "RGB (153, 102, 51)", but "#336699" in hex, where blue
// comes first.
std::string COptionTreeItemColor::GetValueText() const {
  char text[64];
  if (options_ & kOptionHex) {
    std::snprintf(text, sizeof text, "#%.6X", static_cast<unsigned>(colour_));
  } else {
    std::snprintf(text, sizeof text, "RGB (%d, %d, %d)", static_cast<int>(colour_ & 0xFF),
                  static_cast<int>((colour_ >> 8) & 0xFF), static_cast<int>((colour_ >> 16) & 0xFF));
  }
  return text;
}

void COptionTreeItemColor::DrawValue(wxDC& dc, const OptionRect& rect) {
  if (IsActive() && popup_) return;
  if (!IsAttached()) return;
  const bool grey = IsReadOnly() || !GetTree()->IsEnabled();
  dc.SetFont(OptionTreeFont(kFontNormal));
  dc.SetTextForeground(ToWxColour(GetColor(grey ? 8 : 5)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxRect swatch(rect.left + 1, rect.top + 2, kSwatch, kSwatch);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(SystemWx(SystemColour::kBtnShadow)));
  // The inflated rectangle leaves a border one pixel wide: with rect.left at 100 it covers 100 to
  // 113, the swatch 101 to 112, and the text starts at 116.
  dc.DrawRectangle(wxRect(swatch).Inflate(1));
  dc.SetBrush(wxBrush(ToWxColour(colour_)));
  dc.DrawRectangle(swatch);
  if (!(options_ & kOptionSwatchOnly)) {
    const int left = swatch.GetRight() + 1 + 3;
    dc.DrawLabel(FromUtf8(GetValueText()), wxRect(left, rect.top, rect.right - left, rect.Height()),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
}

void COptionTreeItemColor::ShowEditor() {
  if (!IsAttached() || !list_ || popup_) return;
  const OptionRect value = GetValueRect();
  wxPoint corner = list_->ClientToScreen(wxPoint(value.left, value.top));
  corner.x += 12;
  colour::PopupSetup setup;
  setup.initial = colour_;
  setup.default_text = kDefaultText;
  setup.custom_text = kCustomText;
  setup.concrete_default = default_colour_;
  setup.names = &colour::kOptionTreeColourNames;
  popup_ = colour::CColourPopup::Open(
      list_, corner, 0, setup, [this](colour::PopupMessage message, colour::Colour colour) { OnPopup(message, colour); },
      dialog_);
}

void COptionTreeItemColor::OnPopup(colour::PopupMessage message, colour::Colour colour) {
  COptionTree* tree = GetTree();
  switch (message) {
    case colour::PopupMessage::kChanged:
      // Without live tracking the hovered colour is ignored and the row keeps its own until one is
      // accepted.
      if (options_ & kOptionLiveTracking) colour_ = colour;
      if (tree) tree->UpdatedItems();
      return;
    case colour::PopupMessage::kAccepted:
      // Cleared first, so that DrawValue paints the row again and a later ShowEditor can open a
      // new pop-up.
      popup_ = nullptr;
      colour_ = colour;
      Commit();
      if (tree) tree->UpdatedItems();
      NotifyValueEdited();
      return;
    case colour::PopupMessage::kCancelled:
      popup_ = nullptr;
      if (tree) tree->UpdatedItems();
      Cancel();
      NotifyValueEdited();
      return;
  }
}

// Empty, so Deactivate and losing the selection leave an open pop-up alone; DestroyEditor is what
// ends it from the row's side.
void COptionTreeItemColor::HideEditor() {}

void COptionTreeItemColor::DestroyEditor() {
  if (!popup_) return;
  popup_->Detach();
  popup_->Finish(colour::PopupMessage::kCancelled);
  popup_ = nullptr;
}

}  // namespace kelo::views::option_tree
