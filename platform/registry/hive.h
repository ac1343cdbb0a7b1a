// One hive file and its cached tree. Reads use the cache while the file is
// unchanged; changes take the lock file shared by all processes, re-read the
// file when another process replaced it, and replace it atomically. While the
// hive is held (Hold to Release), the lock stays taken from the first change
// on and the changes stay in the tree until Release writes them once.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/base/mutex.h"
#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"
#include "platform/registry/registry_key.h"

namespace kelo::registry {

class Hive {
 public:
  // `mode` is the permission of a newly made hive file.
  Hive(std::string path, mode_t mode);
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  // Runs `read` over the current tree; answers its result or the error that
  // kept the hive from being read.
  LONG Read(const std::function<LONG(const RegistryKey& root)>& read);

  // Runs `change` over the current tree under the lock between processes;
  // when it succeeds and sets `changed`, writes the hive before unlocking.
  LONG Write(const std::function<LONG(RegistryKey& root, bool& changed)>& change);

  // From now on, changes stay in memory; the first one takes the lock
  // between processes, which is kept until Release.
  void Hold();

  // Ends a hold: writes the changes made meanwhile when `keep` (answering
  // the error of a change that failed half-way, or of the write, and then
  // writing nothing), else forgets them; the lock is given back either way.
  LONG Release(bool keep);

  const std::string& path() const { return path_; }

 private:
  // What identifies one version of the file: each change makes a new file.
  struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
    bool operator==(const Stamp&) const = default;
  };

  LONG Refresh(bool locked) KELO_REQUIRES(mutex_);
  LONG Load(bool locked) KELO_REQUIRES(mutex_);
  LONG SetAside() KELO_REQUIRES(mutex_);
  LONG Save() KELO_REQUIRES(mutex_);
  LONG LockFile(int& fd);
  LONG WriteHeld(const std::function<LONG(RegistryKey& root, bool& changed)>& change) KELO_REQUIRES(mutex_);

  const std::string path_;
  const mode_t mode_;
  kelo::Mutex mutex_;
  std::optional<Stamp> stamp_ KELO_GUARDED_BY(mutex_);  // of the file the cache holds; none: stale
  RegistryKey root_ KELO_GUARDED_BY(mutex_);

  // The hold; guarded by mutex_ like the tree.
  bool holding_ KELO_GUARDED_BY(mutex_) = false;
  int held_lock_ KELO_GUARDED_BY(mutex_) = -1;               // the lock file, from the first change on
  bool held_changed_ KELO_GUARDED_BY(mutex_) = false;        // the tree holds changes the file lacks
  LONG held_error_ KELO_GUARDED_BY(mutex_) = ERROR_SUCCESS;  // of the first change that failed half-way
};

}  // namespace kelo::registry
