#include "views/option_tree/option_tree_item_edit.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <cstdlib>

#include "views/option_tree/option_tree_editor.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

bool COptionTreeItemEdit::CreateEditItem(COptionTreeList& list, unsigned options, long extra_style) {
  if (!IsAttached() || box_) return false;
  list_ = &list;
  options_ = options;
  extra_style_ = extra_style;
  MakeBox();
  LoadFromBinding();
  return true;
}

void COptionTreeItemEdit::MakeBox() {
  long style = wxTE_PROCESS_TAB | extra_style_;
  style |= (options_ & kOptionFrame) ? wxBORDER_SUNKEN : wxBORDER_NONE;
  // A box of several lines cannot hide its text; the row still shows stars.
  if ((options_ & kOptionPassword) && !(options_ & kOptionMultiLine)) style |= wxTE_PASSWORD;
  if (options_ & kOptionMultiLine) style |= wxTE_MULTILINE;
  else style |= wxTE_PROCESS_ENTER;
  box_ = NewTextBox(*list_, style);
  box_->SetFont(OptionTreeFont(kFontNormal));
  if (options_ & kOptionNumber) box_->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  if (options_ & kOptionMultiLine) SetRowHeight(GetOptionMetricPixels(kMetricMultiLineHeight));
  SetMultiLine((options_ & kOptionMultiLine) != 0);
  BindEditorRules(*box_, *box_, *this, *list_, (options_ & kOptionMultiLine) != 0);
  box_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { NotifyValueEdited(); });
  box_->Hide();
}

wxTextCtrl* COptionTreeItemEdit::NewTextBox(COptionTreeList& list, long style) {
  return new wxTextCtrl(&list, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
}

void COptionTreeItemEdit::SetOption(unsigned option, bool on) {
  const unsigned before = options_;
  options_ = on ? options_ | option : options_ & ~option;
  if (!box_ || options_ == before) return;
  // The text box's kind is fixed when it is made: it is made again.
  const wxString text = box_->GetValue();
  const bool shown = box_->IsShown();
  box_->Destroy();
  MakeBox();
  box_->ChangeValue(text);
  PlaceEditor(box_);
  box_->Show(shown);
}

bool COptionTreeItemEdit::IsNumberText() const {
  if (!box_ || !(options_ & kOptionNumber)) return false;
  const std::string text = GetText();
  static const std::string kRefused = "`~[]{}-_=+\\|'/?>,<";
  bool digit = false;
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || kRefused.find(c) != std::string::npos) return false;
    digit = digit || (c >= '0' && c <= '9');
  }
  return digit;
}

bool COptionTreeItemEdit::GetNumber(double& value) const {
  value = 0;
  if (!IsNumberText()) return false;
  value = std::strtod(GetText().c_str(), nullptr);
  return true;
}

bool COptionTreeItemEdit::GetNumber(long& value) const {
  value = 0;
  if (!IsNumberText()) return false;
  value = std::strtol(GetText().c_str(), nullptr, 10);
  return true;
}

bool COptionTreeItemEdit::GetNumber(unsigned int& value) const {
  value = 0;
  if (!IsNumberText()) return false;
  value = static_cast<unsigned int>(std::strtoul(GetText().c_str(), nullptr, 10));
  return true;
}

void COptionTreeItemEdit::SetNumber(double value) {
  if (box_) box_->ChangeValue(wxString::Format("%.0f", value));
}

void COptionTreeItemEdit::SetNumber(long value) {
  if (box_) box_->ChangeValue(wxString::Format("%ld", value));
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
  box_->ShowPosition(0);
  box_->SetFocus();
  // What is typed goes after the value shown, as the device names' prefix
  // expects: the toolkit selects the whole text when the box takes the
  // focus, and typing would replace it.
  box_->SetInsertionPointEnd();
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
