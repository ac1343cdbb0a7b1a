// CClipboardWatch: hears every change of the desktop's clipboard (the one
// that copy and paste use), made by this program or by another, and calls
// its function for it on the GUI thread. The toolkit offers no such
// notice, so this is the one place that asks the desktop's own toolkit.
//
// GUI thread only; the function is called from the event loop, never from
// inside the constructor.
#pragma once

#include <functional>

namespace kelo::ui {

class CClipboardWatch {
 public:
  explicit CClipboardWatch(std::function<void()> on_change);
  ~CClipboardWatch();
  CClipboardWatch(const CClipboardWatch&) = delete;
  CClipboardWatch& operator=(const CClipboardWatch&) = delete;

  // False when the desktop has no clipboard to watch.
  bool IsWatching() const { return handler_id_ != 0; }

 private:
  static void OnOwnerChange(void* clipboard, void* event, void* self);

  std::function<void()> on_change_;
  void* clipboard_ = nullptr;
  unsigned long handler_id_ = 0;
};

}  // namespace kelo::ui
