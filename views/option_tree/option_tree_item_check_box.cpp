/*
 * Shows a yes/no value as a box drawn in the row, and swaps in a small child window while the row
 * is edited. The window holds no state: it paints from the item and passes clicks and Space to the
 * item's Toggle, which flips the value, reports the edit and may commit it. CreateCheckBoxItem
 * must run on an attached row before there is a window to show; until then the item can still draw
 * itself and hold a state.
 */
#include "views/option_tree/option_tree_item_check_box.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>

#include "platform/ui/child_window.h"
#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_check_button.h"
#include "views/option_tree/option_tree_editor.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_theme.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

namespace {

// Side of the box in pixels, shared by the row's drawing and the window's so that the two match.
constexpr int kBox = 12;

COptionTreeTheme::State BoxState(bool checked, bool read_only, bool three_d) {
  return {checked, read_only, !three_d};
}

}  // namespace

// wxWANTS_CHARS has keys such as Tab and Enter delivered to this window instead of being used for
// dialog navigation.
COptionTreeCheckButton::COptionTreeCheckButton(wxWindow* parent, COptionTreeItemCheckBox& item)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), item_(item) {
  // wxAutoBufferedPaintDC requires this style; OnPaint therefore clears the whole background
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &COptionTreeCheckButton::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &COptionTreeCheckButton::OnLeftUp, this);
  Bind(wxEVT_KEY_DOWN, &COptionTreeCheckButton::OnKeyDown, this);
}

void COptionTreeCheckButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect client = GetClientRect();
  const bool enabled = item_.GetTree() && item_.GetTree()->IsEnabled();
  dc.SetBackground(wxBrush(SystemWx(enabled ? SystemColour::kWindow : SystemColour::kBtnFace)));
  dc.Clear();
  const wxRect box = Box();
  COptionTreeTheme::DrawFrame(this, dc, box, COptionTreeTheme::Mark::kCheckBox,
                              BoxState(item_.GetCheck(), false, item_.GetOptions() & item_.kOption3d));
  if (item_.GetOptions() & COptionTreeItemCheckBox::kOptionText) {
    dc.SetFont(OptionTreeFont(kFontNormal));
    dc.SetTextForeground(SystemWx(SystemColour::kWindowText));
    // wxRect::GetRight is the last pixel inside, hence the + 1 before the gap of 3: a box at 0
    // ends at 11 and the text starts at 15.
    const wxRect text(box.GetRight() + 1 + 3, client.y, client.width - box.width - 3, client.height);
    dc.DrawLabel(FromUtf8(item_.GetValueText()), text, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
}

// The editor rectangle starts 2 below the value rectangle, so the 1 added here puts the box 3
// below the value's top, just where DrawValue draws it. Change these offsets together, or the box
// jumps when editing starts.
wxRect COptionTreeCheckButton::Box() const {
  const wxRect client = GetClientRect();
  return wxRect(client.x, client.y + 1, kBox, kBox);
}

// With the text shown, the area runs on to the window's right edge but stays only as high as the
// box.
wxRect COptionTreeCheckButton::Clickable() const {
  wxRect clickable = Box();
  if (item_.GetOptions() & COptionTreeItemCheckBox::kOptionText) clickable.width = GetClientRect().width - clickable.x;
  return clickable;
}

void COptionTreeCheckButton::OnLeftUp(wxMouseEvent& event) {
  if (Clickable().Contains(event.GetPosition())) item_.Toggle();
  event.Skip();
}

void COptionTreeCheckButton::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE) {
    item_.Toggle();
    return;
  }
  event.Skip();
}

bool COptionTreeItemCheckBox::CreateCheckBoxItem(COptionTreeList& list, bool checked, unsigned options) {
  if (!IsAttached() || button_) return false;
  options_ = options;
  checked_ = checked;
  button_ = kelo::ui::MakeChildWindow<COptionTreeCheckButton>(&list, *this);
  BindEditorRules(*button_, *button_, *this, list, false);
  button_->Hide();
  // Loaded last, when the options, the initial state and the window are all in place for the
  // binding.
  LoadFromBinding();
  return true;
}

void COptionTreeItemCheckBox::SetCheck(bool checked) {
  checked_ = checked;
  if (button_) button_->Refresh(false);
}

void COptionTreeItemCheckBox::Toggle() {
  SetCheck(!checked_);
  NotifyValueEdited();
  // Commits without calling Commit, which would close the editor after the first click; this way
  // the box stays open for further toggles.
  if (options_ & kOptionCommitAtOnce) {
    CommitToBinding();
    Notify(kNotifyItemCommitted);
  }
  if (GetTree()) GetTree()->Invalidate();
}

void COptionTreeItemCheckBox::DrawValue(wxDC& dc, const OptionRect& rect) {
  if (IsActive() || !IsAttached()) return;
  // Keeps the hidden window at the row's current place.
  if (button_) PlaceEditor(button_);
  const bool grey = IsReadOnly() || !GetTree()->IsEnabled();
  dc.SetFont(OptionTreeFont(kFontNormal));
  dc.SetTextForeground(ToWxColour(GetColor(grey ? 8 : 5)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  int text_left = rect.left;
  if (options_ & kOptionShowBox) {
    const wxRect box(rect.left, rect.top + 3, kBox, kBox);
    wxWindow* window = button_ ? button_->GetParent() : dc.GetWindow();
    COptionTreeTheme::DrawFrame(window, dc, box, COptionTreeTheme::Mark::kCheckBox,
                                BoxState(checked_, IsReadOnly(), options_ & kOption3d));
    text_left = box.GetRight() + 1 + 3;
  }
  if (options_ & kOptionText) {
    dc.DrawLabel(FromUtf8(GetValueText()), wxRect(text_left, rect.top, rect.right - text_left, rect.Height()),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
}

void COptionTreeItemCheckBox::ShowEditor() {
  if (!button_) return;
  button_->Show();
  PlaceEditor(button_);
  button_->SetFocus();
}

void COptionTreeItemCheckBox::HideEditor() {
  if (button_) button_->Hide();
}

void COptionTreeItemCheckBox::RepositionEditor() { FollowEditor(button_); }
void COptionTreeItemCheckBox::RefreshEditor() { PlaceEditor(button_); }

// The pointer is cleared because Destroy deletes the window; CreateCheckBoxItem can then make a
// new one.
void COptionTreeItemCheckBox::DestroyEditor() {
  if (button_) button_->Destroy();
  button_ = nullptr;
}

wxWindow* COptionTreeItemCheckBox::GetEditorWindow() const { return button_; }

}  // namespace kelo::views::option_tree
