// One hive file and its cached tree. Reads use the cache while the file is
// unchanged; changes take the lock file shared by all processes, re-read the
// file when another process replaced it, and replace it atomically.
#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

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

  LONG Refresh(bool locked);
  LONG Load(bool locked);
  LONG SetAside();
  LONG Save();
  LONG LockFile(int& fd);

  const std::string path_;
  const mode_t mode_;
  std::mutex mutex_;
  std::optional<Stamp> stamp_;  // of the file the cache holds; none: stale
  RegistryKey root_;
};

}  // namespace kelo::registry
