// CConfiguratorNotifier: writes a task's progress texts into the windows
// registered for its channels (kChannelLog, kChannelDialog,
// kChannelStatus of configurator_codes.h). It owns the channels, never the
// windows: a window the toolkit has destroyed is skipped.
//
// Appended lines are separated by "\n", the line end of the toolkit's text
// controls. Texts are written synchronously into the windows, so every
// call belongs on the GUI thread.
#pragma once

#include <map>
#include <memory>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_channel.h"

class wxWindow;

namespace kelo::configurators {

class CConfiguratorNotifier : public kelo::corelib::CManagedObject {
 public:
  // Sets or replaces the channel's window; null leaves the channel without
  // one.
  void Register(LONG channel, std::shared_ptr<IConfiguratorChannel> window);
  void Register(LONG channel, wxWindow* window);
  // The dialog's child control with that id (none when it has no such
  // child).
  void Register(LONG channel, wxWindow* dialog, int control_id);

  // Null when the channel has no live window.
  wxWindow* GetWindow(LONG channel) const;
  // The progress window of the channel's live window; null when it has
  // none (a download then shows no progress).
  kelo::app::IProgressWindow* GetProgressWindow(LONG channel) const;
  bool HasChannel(LONG channel) const;

  // Flags kNotifyAppend (a new line, scrolled into view) and
  // kNotifySkipBlank (a text of white space alone is not written).
  void Notify(LONG channel, const CString& text, DWORD flags) const;
  // The text of the string table's entry.
  void Notify(LONG channel, UINT text_id, DWORD flags) const;
  // Nothing for null.
  void Notify(LONG channel, LPCSTR text, DWORD flags) const;

 private:
  IConfiguratorChannel* Find(LONG channel) const;

  std::map<LONG, std::shared_ptr<IConfiguratorChannel>> channels_;
};

}  // namespace kelo::configurators
