// CWindowSide: the main window as the headless core reaches it: the command
// bus (commands, broadcasts, the message window, calls on the GUI thread)
// and the dialog provider. The window layer sets both once the main window
// exists and clears them when it goes; until then each is null and callers
// do without. Neither is owned.
//
// The application owns the one of the run; the parts that talk to the
// window are handed a reference and must not outlive the application. The
// pointers are set on the GUI thread before the workers and device threads
// start; those threads only read them (the bus hands their calls over to
// the GUI thread).
#pragma once

#include <thread>

#include "frame/app/command_bus.h"
#include "frame/app/dialog_provider.h"

namespace kelo::app {

class CWindowSide {
 public:
  // The thread that makes the object is taken as the GUI thread.
  CWindowSide() : gui_thread_(std::this_thread::get_id()) {}
  CWindowSide(const CWindowSide&) = delete;
  CWindowSide& operator=(const CWindowSide&) = delete;

  void SetCommandBus(ICommandBus* bus) { bus_ = bus; }
  ICommandBus* GetCommandBus() const { return bus_; }
  void SetDialogProvider(IDialogProvider* dialogs) { dialogs_ = dialogs; }
  IDialogProvider* GetDialogProvider() const { return dialogs_; }

  bool IsGuiThread() const { return std::this_thread::get_id() == gui_thread_; }

 private:
  ICommandBus* bus_ = nullptr;
  IDialogProvider* dialogs_ = nullptr;
  const std::thread::id gui_thread_;
};

}  // namespace kelo::app
