// The one GUI thread. Engines, transports and workers never touch a window:
// they hand work to the GUI thread, either posted (they go on at once) or
// sent (they wait until the GUI thread has run it, bounded by a time-out and
// a stop event; see platform/sys/served_calls.h for why that cannot
// deadlock).
//
// The application attaches the GUI thread once its wxApp exists and
// detaches it before the wxApp goes; without an attached thread posts are
// dropped and sends refused, so nothing waits for a GUI that is gone.
#pragma once

#include <functional>

#include "platform/base/wintypes.h"
#include "platform/sys/served_calls.h"

namespace kelo::ui {

class GuiThread {
 public:
  // On the GUI thread, with the wxApp in place.
  static void Attach();
  static void Detach();
  static bool IsGuiThread();

  // From any thread: runs `call` later on the GUI thread. False when no GUI
  // thread is attached (the call is dropped).
  static bool Post(std::function<void()> call);
  // From any thread: runs `call` on the GUI thread and waits for it (at once
  // on the GUI thread itself).
  static kelo::sys::CallResult Send(std::function<void()> call, DWORD timeout_ms, HANDLE stop_event);
};

}  // namespace kelo::ui
