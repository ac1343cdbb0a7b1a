// ISettingsFile: the settings file of the run (kind 15), whose device
// settings hold the counters that documents take numbers from.
//
// The application implements it over the file it opens on first use; the
// parts of the frame that read or change the settings are handed it and
// must not outlive it. GUI thread only.
#pragma once

#include "platform/corelib/system/managed_object.h"

namespace kelo::store {
class CKeloStoreSettings;
}

namespace kelo::app {

class ISettingsFile {
 public:
  virtual ~ISettingsFile() = default;

  // The settings, opened on first use; null when the file cannot be
  // opened (it is tried again at the next call).
  virtual kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSettings> ___GetSettings() = 0;
  // Commits what was changed in them; nothing else commits the file.
  virtual void CommitSettings() = 0;
};

}  // namespace kelo::app
