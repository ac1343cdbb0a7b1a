// CDialogBase: the base of the frame's dialogs. The object exists before
// and after its window (made by DoModal or CreateModeless); it paints
// white and turns the dialog's buttons and keys into OnOK, OnCancel,
// OnHelp and OnControlCommand.
//
// A dialog given no parent is owned by the application's main window
// (dialog_services.h). GUI thread only.
#pragma once

#include <wx/dialog.h>

#include "kits/dialog_kit/template_controls.h"

namespace kelo::dialogs {

class CDialogBase : public wxDialog {
 public:
  CDialogBase();
  ~CDialogBase() override;

  // Makes the window when there is none, initialises it (OnInitDialog)
  // and runs the modal loop: the result EndDialog was given, or -1 when
  // the window could not be made or initialised.
  virtual int DoModal(wxWindow* parent = nullptr);
  // Makes, initialises and shows the window without a modal loop.
  virtual bool CreateModeless(wxWindow* parent = nullptr);
  // Ends the modal loop with the result; a modeless dialog is hidden.
  void EndDialog(int result);
  bool HasWindow() const { return has_window_; }

  // The caption and client size (pixels) the window is made with.
  void SetInitialCaption(const wxString& caption) { caption_ = caption; }
  void SetInitialClientSize(const wxSize& size) { client_size_ = size; }

 protected:
  // Makes the (empty) window; false when it cannot be made.
  virtual bool CreateDialogWindow(wxWindow* parent);
  // Runs once the window exists; false ends the dialog with -1.
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(1); }
  virtual void OnCancel() { EndDialog(2); }
  virtual void OnHelp() {}
  // Every other command of a control.
  virtual void OnControlCommand(int id, ControlNotification notification) {}
  // Runs before the dialog ends (modal end or modeless close).
  virtual void OnEndDialog() {}
  // The Enter that an embedded property view hands on to its window once
  // its last row is done goes to the default button, as Enter in a text
  // field does. `view` is the view control's window, a child of the dialog.
  void PassEnterToDefaultButton(wxWindow& view);

  // The parent to use: the given one, else the main window.
  static wxWindow* OwnerOf(wxWindow* parent);

 private:
  bool EnsureWindow(wxWindow* parent);
  void Dispatch(int id, ControlNotification notification);

  bool has_window_ = false;
  wxString caption_;
  wxSize client_size_{400, 300};
};

}  // namespace kelo::dialogs
