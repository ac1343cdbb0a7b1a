// IConfiguratorChannel: one window a notifier writes a task's texts into.
// The notifier owns its channels; a channel whose window has gone answers
// IsAlive false and is then left alone. GUI thread only.
#pragma once

#include "platform/atl/cstring.h"

class wxWindow;

namespace kelo::app {
class IProgressWindow;
}

namespace kelo::configurators {

class IConfiguratorChannel {
 public:
  virtual ~IConfiguratorChannel() = default;

  virtual bool IsAlive() const = 0;
  virtual CString GetText() const = 0;
  virtual void SetText(const CString& text) = 0;
  // Shows the last line.
  virtual void ScrollToEnd() = 0;
  // The window behind the channel; null when it has none or it has gone.
  virtual wxWindow* GetWindow() const = 0;
  // Where a download's progress goes: the window behind the channel when
  // it takes progress; null otherwise.
  virtual kelo::app::IProgressWindow* GetProgressWindow() const { return nullptr; }
};

}  // namespace kelo::configurators
