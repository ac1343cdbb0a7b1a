// CModalDialogs: the modal dialogs open in the program, each running an
// event loop of its own on the GUI thread's stack, the desktop's file
// dialogs included. A window must not go while a dialog over it runs:
// EndAll cancels them, and the window goes once their loops have
// returned, so that nothing on the stack below them meets freed memory.
//
// GUI thread only; it watches from its construction to its destruction.
#pragma once

#include <wx/modalhook.h>

#include <vector>

namespace kelo::frame {

class CModalDialogs : public wxModalDialogHook {
 public:
  CModalDialogs() { Register(); }
  ~CModalDialogs() override { Unregister(); }
  CModalDialogs(const CModalDialogs&) = delete;
  CModalDialogs& operator=(const CModalDialogs&) = delete;

  bool IsAnyOpen() const { return !open_.empty(); }
  // Cancels every open dialog; true when there was one.
  bool EndAll();

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::vector<wxDialog*> open_;  // innermost last
};

}  // namespace kelo::frame
