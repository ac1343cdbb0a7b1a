#include "views/option_tree/option_tree_item_edit.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "views/option_tree/option_tree_editor.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

bool COptionTreeItemEdit::CreateEditItem(COptionTreeList& list, unsigned options, long extra_style) {
  if (!IsAttached() || box_) return false;
  options_ = options;
  long style = wxTE_PROCESS_TAB | extra_style;
  style |= (options & kOptionFrame) ? wxBORDER_SUNKEN : wxBORDER_NONE;
  if (options & kOptionPassword) style |= wxTE_PASSWORD;
  if (options & kOptionMultiLine) style |= wxTE_MULTILINE;
  else style |= wxTE_PROCESS_ENTER;
  box_ = new wxTextCtrl(&list, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
  box_->SetFont(OptionTreeFont(kFontNormal));
  if (options & kOptionNumber) box_->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  if (options & kOptionMultiLine) {
    SetRowHeight(GetOptionMetricPixels(kMetricMultiLineHeight));
    SetMultiLine(true);
  }
  BindEditorRules(*box_, *box_, *this, list, (options & kOptionMultiLine) != 0);
  box_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { NotifyValueEdited(); });
  box_->Hide();
  LoadFromBinding();
  return true;
}

std::string COptionTreeItemEdit::GetText() const { return box_ ? box_->GetValue().utf8_string() : std::string(); }

void COptionTreeItemEdit::SetText(const std::string& text) {
  if (box_) box_->ChangeValue(FromUtf8(text));
}

std::string COptionTreeItemEdit::GetValueText() const {
  if (!box_) return {};
  if (options_ & kOptionPassword) return std::string(box_->GetValue().length(), '*');
  return GetText();
}

void COptionTreeItemEdit::ShowEditor() {
  if (!box_) return;
  PlaceEditor(box_);
  box_->Show();
  box_->SetInsertionPoint(0);
  box_->ShowPosition(0);
  box_->SetFocus();
}

void COptionTreeItemEdit::HideEditor() {
  if (box_) box_->Hide();
}

void COptionTreeItemEdit::RepositionEditor() { FollowEditor(box_); }
void COptionTreeItemEdit::RefreshEditor() { PlaceEditor(box_); }

void COptionTreeItemEdit::DestroyEditor() {
  if (box_) box_->Destroy();
  box_ = nullptr;
}

wxWindow* COptionTreeItemEdit::GetEditorWindow() const { return box_; }

}  // namespace kelo::views::option_tree
