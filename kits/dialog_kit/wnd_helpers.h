// CWndHelpers: the small operations of dialogs and pages on their child
// controls, found by id below a parent. Every operation takes a missing
// parent, window or control and then does nothing, or answers empty or
// false. A window's text is an edit's value or any other window's label.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include <map>

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::dialogs {

class CWndHelpers {
 public:
  // Checked states by control id.
  using CheckMap = std::map<int, bool>;

  static wxString WindowTextOf(const wxWindow* window);
  static void SetWindowText(wxWindow* window, const wxString& text);

  static wxWindow* GetDlgItem(const wxWindow* parent, int id);
  static bool HasControl(const wxWindow* parent, int id) { return GetDlgItem(parent, id) != nullptr; }
  static wxString GetDlgItemText(const wxWindow* parent, int id) { return WindowTextOf(GetDlgItem(parent, id)); }
  // With only_if_changed an equal text is left alone (compared exactly).
  static void SetDlgItemText(wxWindow* parent, int id, const wxString& text, bool only_if_changed = false);
  // The same with a text of the language bundle.
  static void SetDlgItemTextById(wxWindow* parent, int id, UINT string_id, bool only_if_changed = false);
  static bool HasText(const wxWindow* parent, int id) { return !GetDlgItemText(parent, id).empty(); }
  static void ClearText(wxWindow* parent, int id) { SetDlgItemText(parent, id, wxString()); }
  // With trim the control's text loses its blanks at both ends first. A
  // missing control differs from nothing.
  static bool TextDiffers(const wxWindow* parent, int id, const wxString& text, bool trim);

  static void Enable(wxWindow* window, bool enable);
  static void EnableDlgItem(wxWindow* parent, int id, bool enable) { Enable(GetDlgItem(parent, id), enable); }
  static bool IsVisible(const wxWindow* window);
  static bool IsVisible(const wxWindow* parent, int id) { return IsVisible(GetDlgItem(parent, id)); }
  // Only when the visibility differs.
  static void Show(wxWindow* window, bool show);
  static void Show(wxWindow* parent, int id, bool show) { Show(GetDlgItem(parent, id), show); }

  // Check boxes and radio buttons; GetCheck is true only for the checked
  // state, not for the undetermined one.
  static void SetCheck(wxWindow* button, bool checked);
  static void SetCheck(wxWindow* parent, int id, bool checked) { SetCheck(GetDlgItem(parent, id), checked); }
  static bool GetCheck(const wxWindow* parent, int id);
  static bool CheckDiffers(const wxWindow* parent, int id, bool value) { return GetCheck(parent, id) != value; }
  // Every control of the map from its entry, or every entry from its control.
  static void SetChecks(wxWindow* parent, const CheckMap& checks);
  static void GetChecks(const wxWindow* parent, CheckMap& checks);
  // The same for one id; a missing entry is made as not checked.
  static void SetCheck(wxWindow* parent, CheckMap& checks, int id) { SetCheck(parent, id, checks[id]); }
  static void GetCheck(const wxWindow* parent, CheckMap& checks, int id) { checks[id] = GetCheck(parent, id); }
  static bool CheckDiffers(const wxWindow* parent, CheckMap& checks, int id) {
    return CheckDiffers(parent, id, checks[id]);
  }
};

}  // namespace kelo::dialogs
