// Private to the library: a named object shared between processes, kept as
// a lock file in the user's runtime folder.
//
// Every process that holds the object open keeps a shared lock on byte 0, so
// the object "exists" exactly while some process holds it; further bytes are
// locked by the object's own protocol. The locks are open-file-description
// locks: the kernel drops them when their holder closes the file or dies, so
// a crashed process never leaves an object locked.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/pass_key.h"
#include "platform/base/wintypes.h"

namespace kelo::sys::detail {

class NamedLockFile {
 public:
  enum class Mode { kCreate, kOpenExisting };

  // Opens (or creates) the object `kind`.`name`. `initialize` runs only for
  // the process that brings the object into existence, before any other
  // process can open it. On failure answers null and sets `*error`.
  static std::unique_ptr<NamedLockFile> Open(const char* kind, const std::u16string& name,
                                             Mode mode,
                                             const std::function<void(NamedLockFile&)>& initialize,
                                             bool* existed, DWORD* error);
  ~NamedLockFile();
  NamedLockFile(const NamedLockFile&) = delete;
  NamedLockFile& operator=(const NamedLockFile&) = delete;

  bool TryLock(off_t byte);
  void Lock(off_t byte);
  void Unlock(off_t byte);

  std::int32_t ReadInt(off_t offset);
  void WriteInt(off_t offset, std::int32_t value);

  // Made only by the class's own factories, which hold the key.
  NamedLockFile(kelo::PassKey<NamedLockFile>, int fd) : fd_(fd) {}

 private:
  int fd_;
};

}  // namespace kelo::sys::detail
