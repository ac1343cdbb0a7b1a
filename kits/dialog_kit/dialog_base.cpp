/*
 * Gives a dialog object a window on first use and routes its buttons, close box and Escape to
 * virtual handlers. DoModal and CreateModeless both go through EnsureWindow and then OnInitDialog,
 * and EndDialog finishes either kind. The window outlives a run, so OnInitDialog runs again on the
 * same window each time.
 */
#include "kits/dialog_kit/dialog_base.h"

#include <wx/button.h>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_services.h"

namespace kelo::dialogs {

CDialogBase::CDialogBase() = default;

CDialogBase::~CDialogBase() = default;

wxWindow* CDialogBase::OwnerOf(wxWindow* parent) {
  if (parent) return parent;
  IDialogServices* services = GetDialogServices();
  return services ? services->GetMainWindow() : nullptr;
}

bool CDialogBase::CreateDialogWindow(wxWindow* parent) {
  if (!Create(OwnerOf(parent), wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) {
    return false;
  }
  // Set apart from Create, whose size would include the title bar and borders.
  SetClientSize(client_size_);
  return true;
}

bool CDialogBase::EnsureWindow(wxWindow* parent) {
  // The handlers below must be bound once only, or a single close would call OnCancel twice.
  if (has_window_) return true;
  if (!CreateDialogWindow(parent)) return false;
  has_window_ = true;
  SetBackgroundColour(*wxWHITE);
  BindControlCommands(this, [this](int id, ControlNotification notification) { Dispatch(id, notification); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  // The hook sees Escape before the focused control does.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      OnCancel();
      return;
    }
    event.Skip();
  });
  return true;
}

void CDialogBase::PassEnterToDefaultButton(wxWindow& view) {
  view.Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    // Looked up at each key press, so a default button changed or disabled later is respected.
    auto* button = dynamic_cast<wxButton*>(GetDefaultItem());
    if (event.GetKeyCode() != WXK_RETURN || !button || !button->IsEnabled()) {
      event.Skip();
      return;
    }
    Dispatch(button->GetId(), ControlNotification::kClicked);
  });
}

void CDialogBase::Dispatch(int id, ControlNotification notification) {
  // The type test lets a check box or other control that uses one of these ids reach
  // OnControlCommand.
  if (notification == ControlNotification::kClicked && dynamic_cast<wxButton*>(FindWindow(id))) {
    switch (id) {
      case IDOK: OnOK(); return;
      case IDCANCEL: OnCancel(); return;
      case IDHELP: OnHelp(); return;
      default: break;
    }
  }
  OnControlCommand(id, notification);
}

int CDialogBase::DoModal(wxWindow* parent) {
  if (!EnsureWindow(parent)) return -1;
  if (!OnInitDialog()) {
    // EndDialog is not reached on this path, so the end hook is called here.
    OnEndDialog();
    return -1;
  }
  if (GetParent()) CentreOnParent();
  return ShowModal();
}

bool CDialogBase::CreateModeless(wxWindow* parent) {
  if (!EnsureWindow(parent)) return false;
  if (!OnInitDialog()) return false;
  Show();
  return true;
}

void CDialogBase::EndDialog(int result) {
  // Runs while the window is still up, so an override can read the controls.
  OnEndDialog();
  if (IsModal()) {
    EndModal(result);
  } else {
    // EndModal is valid only inside a modal loop; here the result is just stored.
    SetReturnCode(result);
    Hide();
  }
}

}  // namespace kelo::dialogs
