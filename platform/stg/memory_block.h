// A growable block of bytes shared by the memory streams and byte arrays that
// stand over it. Every access takes the block's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/hresult.h"

namespace kelo::stg {

class MemoryBlock {
 public:
  // Copies up to cb bytes from offset; answers the count copied.
  std::uint32_t ReadAt(std::uint64_t offset, void* pv, std::uint32_t cb);
  // Writes cb bytes at offset, growing the block (zero-filled) as needed.
  HRESULT WriteAt(std::uint64_t offset, const void* pv, std::uint32_t cb);
  HRESULT SetSize(std::uint64_t size);
  std::uint64_t Size();

 private:
  kelo::Mutex mutex_;
  std::vector<std::uint8_t> bytes_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::stg
