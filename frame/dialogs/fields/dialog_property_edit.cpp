#include "frame/dialogs/fields/dialog_property_edit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/fields/field_texts.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/ui/message_box.h"

namespace kelo::dialogs {
namespace {

constexpr UINT kTextName = 16010;
constexpr UINT kTextValues = 16011;
constexpr UINT kTextAdd = 16013;
constexpr UINT kTextRemove = 16014;
constexpr UINT kTextUp = 16015;
constexpr UINT kTextDown = 16016;
constexpr UINT kTextRequired = 16017;
constexpr UINT kTextClearing = 16018;
constexpr UINT kTextNotStorable = 16020;

// The labels' own ids: none of the template's controls has them.
constexpr int kIdNameLabel = 1090;
constexpr int kIdValuesLabel = 1091;

constexpr int kLeftWidth = 120;
constexpr int kSideWidth = 50;
constexpr int kEditHeight = 14;
constexpr int kLabelHeight = 8;
constexpr int kListHeight = 72;
constexpr int kCheckHeight = 10;

void EnableWindow(wxWindow* window, bool enabled) {
  if (window) window->Enable(enabled);
}

}  // namespace

CString TrimmedText(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  return trimmed;
}

wxTextCtrl* CDialogPropertyEdit::GetNameEdit() const { return GetControlAs<wxTextCtrl>(kIdName); }
wxTextCtrl* CDialogPropertyEdit::GetValueEdit() const { return GetControlAs<wxTextCtrl>(kIdValue); }
wxListBox* CDialogPropertyEdit::GetValueList() const { return GetControlAs<wxListBox>(kIdValues); }

bool CDialogPropertyEdit::BuildTemplate() {
  const int u = CDynamicDialogTemplateExt::GetMetric(0);
  const int side_x = u + kLeftWidth + u;
  CControlDefinitions list;
  int y = u;
  list.Add(LoadFieldText(kTextName), WS_VISIBLE | SS_NOPREFIX, u, y, kLeftWidth + u + kSideWidth, kLabelHeight, kIdNameLabel,
           kClassStatic);
  y += kLabelHeight + u / 2;
  list.Add("", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, u, y, kLeftWidth + u + kSideWidth, kEditHeight,
           kIdName, kClassEdit);
  y += kEditHeight + 2 * u;
  list.Add(LoadFieldText(kTextValues), WS_VISIBLE | SS_NOPREFIX, u, y, kLeftWidth + u + kSideWidth, kLabelHeight, kIdValuesLabel,
           kClassStatic);
  y += kLabelHeight + u / 2;
  list.Add("", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, u, y, kLeftWidth, kEditHeight, kIdValue,
           kClassEdit);
  list.Add(LoadFieldText(kTextAdd), WS_VISIBLE | WS_TABSTOP, side_x, y, kSideWidth, kEditHeight, kIdAdd, kClassButton);
  y += kEditHeight + u;
  list.Add("", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, u, y, kLeftWidth, kListHeight,
           kIdValues, kClassListBox);
  const int ids[] = {kIdRemove, kIdUp, kIdDown};
  const UINT texts[] = {kTextRemove, kTextUp, kTextDown};
  for (int i = 0; i < 3; ++i)
    list.Add(LoadFieldText(texts[i]), WS_VISIBLE | WS_TABSTOP, side_x, y + i * (kEditHeight + u), kSideWidth,
             kEditHeight, ids[i], kClassButton);
  y += kListHeight + 2 * u;
  list.Add(LoadFieldText(kTextRequired), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, u, y, kLeftWidth + u + kSideWidth,
           kCheckHeight, kIdRequired, kClassButton);
  y += kCheckHeight + u;
  list.Add(LoadFieldText(kTextClearing), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, u, y, kLeftWidth + u + kSideWidth,
           kCheckHeight, kIdClearing, kClassButton);

  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel | kButtonsUnanchored);
  buttons.Offset(side_x + kSideWidth + 2 * u, u);
  list.Append(buttons);
  return GetTemplateBuilder().AddModalControls(TextRef(caption_.IsEmpty() ? LoadFieldText(kTextUserFieldCaption) : caption_), list, u);
}

bool CDialogPropertyEdit::OnInitControls() {
  SetTitle(ToWx(caption_.IsEmpty() ? LoadFieldText(kTextUserFieldCaption) : caption_));
  if (wxTextCtrl* name = GetNameEdit()) name->ChangeValue(ToWx(name_));
  if (wxListBox* list = GetValueList())
    for (const CString& value : values_)
      if (!value.IsEmpty()) list->Append(ToWx(value));
  if (auto* required = GetControlAs<wxCheckBox>(kIdRequired)) required->SetValue(required_);
  if (auto* clearing = GetControlAs<wxCheckBox>(kIdClearing)) clearing->SetValue(at_clearing_);
  UpdateButtons();
  return true;
}

void CDialogPropertyEdit::UpdateButtons() {
  wxTextCtrl* name = GetNameEdit();
  wxTextCtrl* value = GetValueEdit();
  wxListBox* list = GetValueList();
  EnableWindow(GetControl(IDOK), name && !TrimmedText(FromWx(name->GetValue())).IsEmpty());
  EnableWindow(GetControl(kIdAdd), value && !TrimmedText(FromWx(value->GetValue())).IsEmpty());
  const int count = list ? static_cast<int>(list->GetCount()) : 0;
  const int selected = list ? list->GetSelection() : wxNOT_FOUND;
  EnableWindow(GetControl(kIdRemove), selected != wxNOT_FOUND);
  EnableWindow(GetControl(kIdUp), selected != wxNOT_FOUND && count > 1 && selected > 0);
  EnableWindow(GetControl(kIdDown), selected != wxNOT_FOUND && count > 1 && selected < count - 1);
}

void CDialogPropertyEdit::AddValue() {
  wxTextCtrl* value = GetValueEdit();
  wxListBox* list = GetValueList();
  if (!value || !list) return;
  wxString text = value->GetValue();
  text.Trim(true).Trim(false);
  if (text.empty()) return;
  list->Append(text);
  value->ChangeValue(wxString());
  UpdateButtons();
}

void CDialogPropertyEdit::RemoveValue() {
  wxTextCtrl* value = GetValueEdit();
  wxListBox* list = GetValueList();
  if (!value || !list || list->GetSelection() == wxNOT_FOUND) return;
  const int selected = list->GetSelection();
  value->ChangeValue(list->GetString(selected));
  list->Delete(selected);
  const int count = static_cast<int>(list->GetCount());
  if (count > 0) list->SetSelection(selected < count ? selected : count - 1);
  UpdateButtons();
}

void CDialogPropertyEdit::MoveValue(int step) {
  wxListBox* list = GetValueList();
  if (!list || list->GetSelection() == wxNOT_FOUND) return;
  const int selected = list->GetSelection();
  const int other = selected + step;
  if (other < 0 || other >= static_cast<int>(list->GetCount())) return;
  const wxString moved = list->GetString(selected);
  list->SetString(selected, list->GetString(other));
  list->SetString(other, moved);
  list->SetSelection(other);
  UpdateButtons();
}

void CDialogPropertyEdit::OnControlCommand(int id, ControlNotification notification) {
  switch (id) {
    case kIdAdd:
      if (notification == ControlNotification::kClicked) AddValue();
      break;
    case kIdRemove:
      if (notification == ControlNotification::kClicked) RemoveValue();
      break;
    case kIdUp:
    case kIdDown:
      if (notification == ControlNotification::kClicked) MoveValue(id == kIdUp ? -1 : 1);
      break;
    default:
      break;
  }
  UpdateButtons();
}

bool CDialogPropertyEdit::CanCloseWithOk() {
  wxTextCtrl* name = GetNameEdit();
  wxListBox* list = GetValueList();
  if (!name || !list) return false;
  std::vector<wxString> texts{name->GetValue()};
  for (unsigned i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetString(i));
  for (const wxString& text : texts) {
    if (IsAnsiText(text)) continue;
    // The text as typed: its ANSI form would hide what is wrong with it.
    const wxString message = ToWx(LoadFieldText(kTextNotStorable)) + "\n" + text;
    kelo::ui::ShowMessageBox(this, message.utf8_string(), std::string(), kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
    return false;
  }
  name_ = TrimmedText(FromWx(name->GetValue()));
  values_.clear();
  for (unsigned i = 0; i < list->GetCount(); ++i) values_.push_back(FromWx(list->GetString(i)));
  if (auto* required = GetControlAs<wxCheckBox>(kIdRequired)) required_ = required->GetValue();
  if (auto* clearing = GetControlAs<wxCheckBox>(kIdClearing)) at_clearing_ = clearing->GetValue();
  return true;
}

}  // namespace kelo::dialogs
