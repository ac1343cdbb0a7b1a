/*
 * Reads and writes the text, visibility and check marks of dialog controls. The variants taking an
 * id find the control through GetDlgItem and pass the result on, null included, so the tests for a
 * missing control sit in the functions that take a pointer. What kind of control it is gets
 * decided at run time by dynamic_cast.
 */
#include "kits/dialog_kit/wnd_helpers.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {

wxString CWndHelpers::WindowTextOf(const wxWindow* window) {
  if (!window) return wxString();
  // wxTextEntry is a separate base beside wxWindow, so only a dynamic_cast can cross over to it.
  if (const auto* entry = dynamic_cast<const wxTextEntry*>(window)) return entry->GetValue();
  return window->GetLabel();
}

void CWndHelpers::SetWindowText(wxWindow* window, const wxString& text) {
  if (!window) return;
  if (auto* entry = dynamic_cast<wxTextEntry*>(window)) {
    // ChangeValue sends no text event, unlike SetValue, so filling an edit from code does not run
    // its change handlers.
    entry->ChangeValue(text);
    return;
  }
  window->SetLabel(text);
}

wxWindow* CWndHelpers::GetDlgItem(const wxWindow* parent, int id) {
  // The search goes down through nested children and begins with the parent itself, which is
  // returned when it bears the id.
  return parent ? parent->FindWindow(id) : nullptr;
}

void CWndHelpers::SetDlgItemText(wxWindow* parent, int id, const wxString& text, bool only_if_changed) {
  wxWindow* control = GetDlgItem(parent, id);
  if (!control || (only_if_changed && WindowTextOf(control) == text)) return;
  SetWindowText(control, text);
}

void CWndHelpers::SetDlgItemTextById(wxWindow* parent, int id, UINT string_id, bool only_if_changed) {
  SetDlgItemText(parent, id, ToWx(LoadDialogText(string_id)), only_if_changed);
}

bool CWndHelpers::TextDiffers(const wxWindow* parent, int id, const wxString& text, bool trim) {
  wxString shown = GetDlgItemText(parent, id);
  // Only the control's side is trimmed: shown " a " equals "a", but a text passed in with outer
  // blanks will differ.
  if (trim) shown.Trim(true).Trim(false);
  return shown != text;
}

void CWndHelpers::Enable(wxWindow* window, bool enable) {
  if (window) window->Enable(enable);
}

bool CWndHelpers::IsVisible(const wxWindow* window) { return window && window->IsShown(); }

void CWndHelpers::Show(wxWindow* window, bool show) {
  if (window && window->IsShown() != show) window->Show(show);
}

void CWndHelpers::SetCheck(wxWindow* button, bool checked) {
  if (auto* box = dynamic_cast<wxCheckBox*>(button)) {
    // Also out of the undetermined state of a box with three.
    box->Set3StateValue(checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(button)) {
    radio->SetValue(checked);
  }
}

bool CWndHelpers::GetCheck(const wxWindow* parent, int id) {
  const wxWindow* control = GetDlgItem(parent, id);
  if (const auto* box = dynamic_cast<const wxCheckBox*>(control)) return box->Get3StateValue() == wxCHK_CHECKED;
  if (const auto* radio = dynamic_cast<const wxRadioButton*>(control)) return radio->GetValue();
  return false;
}

void CWndHelpers::SetChecks(wxWindow* parent, const CheckMap& checks) {
  // The map runs in ascending id order, so of several radio buttons of one group marked true, the
  // highest id is set last.
  for (const auto& [id, checked] : checks) SetCheck(parent, id, checked);
}

void CWndHelpers::GetChecks(const wxWindow* parent, CheckMap& checks) {
  // Entries are overwritten but none added; an id without a check box or radio button becomes
  // false.
  for (auto& [id, checked] : checks) checked = GetCheck(parent, id);
}

}  // namespace kelo::dialogs
