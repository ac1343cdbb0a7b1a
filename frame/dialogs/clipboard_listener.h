// CClipboardListener: tells a window that the clipboard changed. The
// window gets the frame message kMsgClipboardChanged (registered_message.h)
// once soon after the listener is made, so that it reads the clipboard at
// once, and again after every change of the clipboard, by this program or
// another. Messages are posted, never sent, and only while the window
// lives.
//
// Shared (counted); the window's page holds it and releases it. GUI thread
// only.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/corelib/system/managed_object.h"

namespace kelo::ui {
class CClipboardWatch;
}

namespace kelo::dialogs {

class CClipboardListener : public kelo::corelib::CManagedObject {
 public:
  explicit CClipboardListener(wxWindow* target);
  ~CClipboardListener() override;

  // The number of the message the target gets.
  static UINT GetChangedMessage();
  // False when the desktop has no clipboard to watch (the first message
  // is posted all the same).
  bool IsListening() const;

 private:
  void Notify();

  wxWeakRef<wxWindow> target_;
  std::unique_ptr<kelo::ui::CClipboardWatch> watch_;
};

}  // namespace kelo::dialogs
