/*
 * Edits a value by choice from a list, with a wxChoice as both the editor and the only store of
 * the entries, their data and the selection. CreateComboBoxItem therefore has to run before
 * entries are added; without the control the setters do nothing and the getters answer empty, 0 or
 * -1. Showing and hiding the editor only changes the control's visibility, so the entries last
 * until DestroyEditor.
 */
#include "views/option_tree/option_tree_item_combo_box.h"

#include <wx/choice.h>

#include "platform/ui/compact_control.h"
#include "views/option_tree/option_tree_editor.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

bool COptionTreeItemComboBox::CreateComboBoxItem(COptionTreeList& list, long extra_style) {
  if (!IsAttached() || choice_) return false;
  choice_ = new wxChoice(&list, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, extra_style);
  choice_->SetFont(OptionTreeFont(kFontNormal));
  kelo::ui::FitControlToRow(*choice_);
  BindEditorRules(*choice_, *choice_, *this, list, false);
  // wxWidgets sends this event for the user's choice only, not for SetSelection, so selecting from
  // code does not write to the binding. A choice is written at once, while the editor stays open.
  choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    NotifyValueEdited();
    CommitToBinding();
  });
  choice_->Hide();
  LoadFromBinding();
  return true;
}

void COptionTreeItemComboBox::ResetContent() {
  if (choice_) choice_->Clear();
}

// If extra_style asks for sorting, the index is the sorted position and later additions can shift
// it, so pass it to SetItemData straight away.
int COptionTreeItemComboBox::AddString(const std::string& text) {
  return choice_ ? choice_->Append(FromUtf8(text)) : -1;
}

// The number itself is kept in the pointer-sized client data and is never dereferenced. A -1 from
// AddString is ignored; other indexes must name an existing entry.
void COptionTreeItemComboBox::SetItemData(int index, std::uint32_t value) {
  if (choice_ && index >= 0) choice_->SetClientData(index, reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)));
}

std::uint32_t COptionTreeItemComboBox::GetItemData(int index) const {
  if (!choice_ || index < 0 || index >= static_cast<int>(choice_->GetCount())) return 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(choice_->GetClientData(index)));
}

// Takes the first entry that starts with the prefix, ignoring case: "re" picks "Red" if it stands
// before "Regular". An empty prefix matches the first entry, and no match leaves the selection as
// it was.
bool COptionTreeItemComboBox::SelectString(const std::string& prefix) {
  if (!choice_) return false;
  const wxString wanted = FromUtf8(prefix).Lower();
  for (unsigned n = 0; n < choice_->GetCount(); ++n) {
    if (choice_->GetString(n).Lower().StartsWith(wanted)) {
      choice_->SetSelection(static_cast<int>(n));
      return true;
    }
  }
  return false;
}

void COptionTreeItemComboBox::ClearSelection() {
  if (choice_) choice_->SetSelection(wxNOT_FOUND);
}

std::optional<int> COptionTreeItemComboBox::GetSelection() const {
  if (!choice_ || choice_->GetSelection() == wxNOT_FOUND) return std::nullopt;
  return choice_->GetSelection();
}

std::string COptionTreeItemComboBox::GetString(int index) const {
  if (!choice_ || index < 0 || index >= static_cast<int>(choice_->GetCount())) return {};
  return choice_->GetString(index).utf8_string();
}

int COptionTreeItemComboBox::GetCount() const { return choice_ ? static_cast<int>(choice_->GetCount()) : 0; }

std::string COptionTreeItemComboBox::GetValueText() const {
  const std::optional<int> selected = GetSelection();
  return selected ? GetString(*selected) : std::string();
}

// Widens the value rectangle by 2 on each side and moves it up by 1 with its height kept: left
// 100, right 200, top 20, bottom 37 become 98, 202, 19 and 36.
OptionRect COptionTreeItemComboBox::GetEditorRect() const {
  OptionRect rect = GetValueRect();
  rect.left -= 2;
  rect.right += 2;
  rect.top -= 1;
  rect.bottom -= 1;
  return rect;
}

void COptionTreeItemComboBox::ShowEditor() {
  if (!choice_) return;
  // Placed before it is shown, so that it does not appear at its old position.
  PlaceEditor(choice_);
  choice_->Show();
  choice_->SetFocus();
}

void COptionTreeItemComboBox::HideEditor() {
  if (choice_) choice_->Hide();
}

void COptionTreeItemComboBox::RepositionEditor() { FollowEditor(choice_); }
void COptionTreeItemComboBox::RefreshEditor() { PlaceEditor(choice_); }

void COptionTreeItemComboBox::DestroyEditor() {
  if (choice_) choice_->Destroy();
  choice_ = nullptr;
}

wxWindow* COptionTreeItemComboBox::GetEditorWindow() const { return choice_; }

}  // namespace kelo::views::option_tree
