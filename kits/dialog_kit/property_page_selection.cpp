/*
 * Lays out a captioned group of check boxes or radio buttons and keeps their state in an option
 * list that does not depend on the window. Changes made in code go to the list and to any existing
 * control; clicks reach the list through ReadChecks, on saving or, if the page is set up so, at
 * once. Derived classes choose the button style.
 */
#include "kits/dialog_kit/property_page_selection.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {
int Unit() { return CDynamicDialogTemplateExt::GetMetric(0); }
}  // namespace

void CPropertyPageSelection::AddOption(int key, const TextRef& text, bool checked, bool enabled) {
  // Control ids follow the order of adding: the third option gets kFirstOptionId + 2.
  // OnControlCommand relies on this unbroken range.
  options_.push_back({key, text.Resolve(), kFirstOptionId + static_cast<int>(options_.size()), checked, enabled});
}

CPropertyPageSelection::Option* CPropertyPageSelection::FindOption(int key) {
  for (Option& option : options_)
    if (option.key == key) return &option;
  return nullptr;
}

const CPropertyPageSelection::Option* CPropertyPageSelection::FindOption(int key) const {
  return const_cast<CPropertyPageSelection*>(this)->FindOption(key);
}

bool CPropertyPageSelection::IsChecked(int key) const {
  const Option* option = FindOption(key);
  return option && option->checked;
}

// Starts a walk that GetNextChecked continues: with keys 5, 6 and 9, of which 6 and 9 are checked,
// the answers are 6, 9 and then -1.
int CPropertyPageSelection::GetFirstChecked() {
  cursor_ = 0;
  return GetNextChecked();
}

int CPropertyPageSelection::GetNextChecked() {
  while (cursor_ < options_.size()) {
    const Option& option = options_[cursor_++];
    if (option.checked) return option.key;
  }
  return -1;
}

void CPropertyPageSelection::BuildContent(CControlDefinitions& list, int width, int height) {
  if (options_.empty()) return;
  const int caption = CDynamicDialogTemplateExt::GetMetric(10);
  CControlDefinitions block;
  int y = caption;
  for (const Option& option : options_) {
    block.Add(option.text, GetOptionStyle() | (option.enabled ? 0 : WS_DISABLED), Unit(), y, width - 2 * Unit(),
              GetOptionHeight(), option.control_id, kClassButton);
    GetAnchors().Add(option.control_id, kTopLeft);
    y += GetOptionHeight() + Unit();
  }
  // Added after the options because its height, y, is known only once they are placed.
  block.Add(group_caption_ ? TextRef(group_caption_) : TextRef(""), WS_VISIBLE | BS_GROUPBOX, 0, 0, width, y, kIdGroup,
            kClassButton);
  GetAnchors().Add(kIdGroup, kTopLeft, kTopRight);
  // Moves the block down by half the spare height in whole units, but only from two units on. With
  // a unit of 4, a spare 60 gives 7 steps, or 28; a spare 10 gives 1 step and no move.
  const int steps = (height - y) / 2 / Unit();
  if (Unit() * steps > Unit()) block.Offset(0, Unit() * steps);
  list.Append(block);
}

void CPropertyPageSelection::ShowCheck(const Option& option) {
  wxWindow* control = GetControl(option.control_id);
  // Both casts yield null while the control does not exist, so only the stored state counts then.
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) box->SetValue(option.checked);
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) radio->SetValue(option.checked);
}

bool CPropertyPageSelection::OnInitDialog() {
  if (!CPropertyPageComplex::OnInitDialog()) return false;
  for (const Option& option : options_) {
    ShowCheck(option);
    if (wxWindow* control = GetControl(option.control_id)) control->Enable(option.enabled);
  }
  return true;
}

void CPropertyPageSelection::ReadChecks() {
  for (Option& option : options_) {
    wxWindow* control = GetControl(option.control_id);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) option.checked = box->GetValue();
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) option.checked = radio->GetValue();
  }
}

bool CPropertyPageSelection::SavePage() {
  ReadChecks();
  return true;
}

void CPropertyPageSelection::OnControlCommand(int id, ControlNotification notification) {
  const bool is_option = id >= kFirstOptionId && id < kFirstOptionId + static_cast<int>(options_.size());
  if (is_option && (selection_options_ & kUpdateWizardOnClick)) {
    // The list is refreshed first, so that the wizard buttons are judged by the new checks.
    ReadChecks();
    UpdateWizardButtons();
  }
  CPropertyPageComplex::OnControlCommand(id, notification);
}

void CPropertyPageSelection::SetOptionChecked(int key, bool checked) {
  Option* option = FindOption(key);
  if (!option) return;
  option->checked = checked;
  ShowCheck(*option);
}

void CPropertyPageSelection::SetOptionEnabled(int key, bool enabled) {
  Option* option = FindOption(key);
  if (!option) return;
  option->enabled = enabled;
  if (wxWindow* control = GetControl(option->control_id)) control->Enable(enabled);
}

DWORD CPropertyPageSelectionMultiple::GetOptionStyle() const { return WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX; }

DWORD CPropertyPageSelectionSingle::GetOptionStyle() const { return WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON; }

void CPropertyPageSelectionSingle::SetOptionChecked(int key, bool checked) {
  // An unknown key must not clear the current choice. With a known key and checked false, no
  // option stays selected.
  if (!FindOption(key)) return;
  for (Option& option : GetOptionList()) {
    option.checked = option.key == key ? checked : false;
    ShowCheck(option);
  }
}

}  // namespace kelo::dialogs
