// CWindowMapWait: runs a step once a top-level window that was just shown
// is on the screen. Under a window manager a window is mapped only when the
// manager has taken it in, which happens after Show returns; a modal
// dialog shown over it before then is stacked and focused as the manager
// sees fit, and may end up below its own parent. A step that opens dialogs
// over a new window waits for this.
//
// The step runs once, from the event loop, when the window is mapped or,
// failing that (a window kept iconic is never mapped), when the bound has
// passed; never after the wait is destroyed. GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>

class wxTopLevelWindow;

namespace kelo::ui {

class CWindowMapWait {
 public:
  // The window must outlive the wait or destroy it first.
  CWindowMapWait(wxTopLevelWindow* window, int bound_ms, std::function<void()> step);
  ~CWindowMapWait();
  CWindowMapWait(const CWindowMapWait&) = delete;
  CWindowMapWait& operator=(const CWindowMapWait&) = delete;

  bool HasRun() const { return !step_; }

 private:
  static int OnMapEvent(void* widget, void* event, void* self);
  void Run();
  void Disconnect();

  void* widget_ = nullptr;  // the window's GtkWidget, not owned
  unsigned long handler_ = 0;
  wxTimer bound_;
  wxEvtHandler later_;  // what is queued on it goes with the wait
  std::function<void()> step_;  // empty once it ran
};

}  // namespace kelo::ui
