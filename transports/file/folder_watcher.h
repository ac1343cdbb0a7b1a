// Change notifications of a folder. The platform layer has none, so the
// folder transport keeps its own: inotify on Linux. A watcher belongs to the
// thread that opened it; only that thread waits on it.
#pragma once

#include <memory>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::commfile {

class CFolderWatcher {
 public:
  enum class Wait { kChange, kTimeout, kStopped, kFailed };

  virtual ~CFolderWatcher() = default;
  // Starts watching names, sizes and attributes of the folder's files (and
  // of its subfolders' when recursive); false when it cannot be watched.
  virtual bool Open(const std::string& folder, bool recursive) = 0;
  virtual void Close() = 0;
  // kFailed once the folder itself has gone.
  virtual Wait WaitForChange(HANDLE stopEvent, DWORD timeout) = 0;
};

std::unique_ptr<CFolderWatcher> CreateFolderWatcher();

}  // namespace kelo::commfile
