// The bytes beneath a compound file as the engine sees them: a file, or an
// ILockBytes (a block of memory or a caller's byte array).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"

namespace kelo::stg {

class ByteArray {
 public:
  virtual ~ByteArray() = default;

  // Short reads happen only at the end of the bytes.
  virtual HRESULT ReadAt(std::uint64_t offset, void* buffer, std::size_t size,
                         std::size_t* read) = 0;
  virtual HRESULT WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) = 0;
  virtual HRESULT GetSize(std::uint64_t* size) = 0;
  virtual HRESULT SetSize(std::uint64_t size) = 0;
  // Makes what was written durable before anything written later.
  virtual HRESULT Flush() = 0;

  // Whether another root (in this or another process) may change the bytes
  // while this one has them open, so that readers must look for new commits.
  virtual bool OthersMayWrite() const { return false; }
  // Held around each read while others may write, and around the writing of
  // a commit, so that a commit never reuses sectors under a reader.
  virtual HRESULT LockForReading(bool lock) { return S_OK; }
  virtual HRESULT LockForCommit(bool lock) { return S_OK; }

  // The name a root over these bytes reports, empty for memory.
  virtual std::u16string Name() const { return {}; }
  virtual void Times(FILETIME* ctime, FILETIME* mtime, FILETIME* atime) const {
    *ctime = *mtime = *atime = FILETIME{};
  }
};

}  // namespace kelo::stg
