#include "views/option_tree/option_tree_item_radio.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>

#include "platform/ui/child_window.h"
#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_editor.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_radio_button.h"
#include "views/option_tree/option_tree_theme.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

namespace {

constexpr int kMark = 14;

void DrawOptions(wxWindow* window, wxDC& dc, const std::vector<RadioOption>& options, const wxRect& area,
                 COptionTreeTheme::State state) {
  int y = area.y;
  for (const RadioOption& option : options) {
    const int top = y + 2;
    const wxRect mark(area.x, top, kMark, kMark);
    state.checked = option.checked;
    COptionTreeTheme::DrawFrame(window, dc, mark, COptionTreeTheme::Mark::kRadio, state);
    dc.DrawLabel(FromUtf8(option.text), wxRect(area.x + 17, top, area.width - 17, kMark),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    y = top + kMark;
  }
}

}  // namespace

COptionTreeRadioButton::COptionTreeRadioButton(wxWindow* parent, COptionTreeItemRadio& item)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), item_(item) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &COptionTreeRadioButton::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &COptionTreeRadioButton::OnLeftUp, this);
  Bind(wxEVT_KEY_DOWN, &COptionTreeRadioButton::OnKeyDown, this);
}

void COptionTreeRadioButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const bool enabled = item_.GetTree() && item_.GetTree()->IsEnabled();
  dc.SetBackground(wxBrush(SystemWx(enabled ? SystemColour::kWindow : SystemColour::kBtnFace)));
  dc.Clear();
  dc.SetFont(OptionTreeFont(kFontNormal));
  dc.SetTextForeground(SystemWx(SystemColour::kWindowText));
  // Two pixels higher, so that the marks line up with those of the row.
  wxRect area = GetClientRect();
  area.y -= 2;
  DrawOptions(this, dc, item_.GetOptions(), area, {});
}

void COptionTreeRadioButton::OnLeftUp(wxMouseEvent& event) {
  const int y = event.GetPosition().y + 2;
  for (int n = 0; n < static_cast<int>(item_.GetOptions().size()); ++n) {
    const int top = n * kMark + 2 * (n + 1);
    if (y >= top && y < top + kMark) {
      item_.CheckByUser(n);
      break;
    }
  }
  event.Skip();
}

void COptionTreeRadioButton::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_UP: item_.MoveCheck(-1); return;
    case WXK_RIGHT:
    case WXK_DOWN: item_.MoveCheck(1); return;
    default: event.Skip();
  }
}

bool COptionTreeItemRadio::CreateRadioItem(COptionTreeList& list, unsigned options) {
  if (!IsAttached() || button_) return false;
  options_ = options;
  SetMultiLine(true);
  button_ = kelo::ui::MakeChildWindow<COptionTreeRadioButton>(&list, *this);
  BindEditorRules(*button_, *button_, *this, list, false);
  button_->Hide();
  UpdateRowHeight();
  LoadFromBinding();
  return true;
}

RadioOption& COptionTreeItemRadio::AddOption(const std::string& text, bool checked) {
  if (checked) {
    for (RadioOption& option : options_list_) option.checked = false;
  }
  options_list_.push_back({text, checked, 0});
  UpdateRowHeight();
  return options_list_.back();
}

void COptionTreeItemRadio::RemoveAll() {
  options_list_.clear();
  UpdateRowHeight();
}

void COptionTreeItemRadio::UpdateRowHeight() {
  SetRowHeight(kOptionHeight * static_cast<int>(options_list_.size()) + 2);
  if (button_) button_->Refresh(false);
}

int COptionTreeItemRadio::GetCheckedIndex() const {
  for (std::size_t n = 0; n < options_list_.size(); ++n)
    if (options_list_[n].checked) return static_cast<int>(n);
  return -1;
}

bool COptionTreeItemRadio::CheckIndex(int index) {
  if (index < 0 || index >= static_cast<int>(options_list_.size())) return false;
  for (std::size_t n = 0; n < options_list_.size(); ++n) options_list_[n].checked = static_cast<int>(n) == index;
  if (button_) button_->Refresh(false);
  return true;
}

void COptionTreeItemRadio::ClearCheck() {
  for (RadioOption& option : options_list_) option.checked = false;
  if (button_) button_->Refresh(false);
}

RadioOption* COptionTreeItemRadio::GetOption(int index) {
  if (index < 0 || index >= static_cast<int>(options_list_.size())) return nullptr;
  return &options_list_[index];
}

RadioOption* COptionTreeItemRadio::FindOption(const std::string& text) {
  for (RadioOption& option : options_list_)
    if (option.text == text) return &option;
  return nullptr;
}

void COptionTreeItemRadio::CheckByUser(int index) {
  if (!CheckIndex(index)) return;
  NotifyValueEdited();
  if (options_ & kOptionCommitAtOnce) {
    CommitToBinding();
    Notify(kNotifyItemCommitted);
  }
  if (GetTree()) GetTree()->Invalidate();
}

void COptionTreeItemRadio::MoveCheck(int step) {
  const int checked = GetCheckedIndex();
  const int target = checked < 0 ? (step > 0 ? 0 : -1) : checked + step;
  if (target < 0 || target >= static_cast<int>(options_list_.size()) || target == checked) return;
  CheckByUser(target);
}

std::string COptionTreeItemRadio::GetValueText() const {
  std::string text;
  for (std::size_t n = 0; n < options_list_.size(); ++n) text += (n ? "\n" : "") + options_list_[n].text;
  return text;
}

void COptionTreeItemRadio::DrawValue(wxDC& dc, const OptionRect& rect) {
  if (IsActive() || !IsAttached()) return;
  if (button_) {
    PlaceEditor(button_);
    button_->Hide();
  }
  const bool grey = IsReadOnly() || !GetTree()->IsEnabled();
  dc.SetFont(OptionTreeFont(kFontNormal));
  dc.SetTextForeground(ToWxColour(GetColor(grey ? 8 : 5)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const COptionTreeTheme::State state{false, IsReadOnly(), !(options_ & kOption3d)};
  DrawOptions(button_ ? button_->GetParent() : dc.GetWindow(), dc, options_list_, ToWxRect(rect), state);
}

void COptionTreeItemRadio::ShowEditor() {
  if (!button_) return;
  button_->Show();
  PlaceEditor(button_);
  button_->SetFocus();
}

void COptionTreeItemRadio::HideEditor() {
  if (button_) button_->Hide();
}

void COptionTreeItemRadio::RepositionEditor() {
  FollowEditor(button_);
  UpdateRowHeight();
}

void COptionTreeItemRadio::RefreshEditor() { PlaceEditor(button_); }

void COptionTreeItemRadio::DestroyEditor() {
  if (button_) button_->Destroy();
  button_ = nullptr;
}

wxWindow* COptionTreeItemRadio::GetEditorWindow() const { return button_; }

}  // namespace kelo::views::option_tree
