/*
 * Keeps a growing byte buffer behind one mutex, which each method holds for its whole call, so a
 * size check and the copy that relies on it see the same buffer.
 */
#include "platform/stg/memory_block.h"

#include <cstring>
#include <new>

namespace kelo::stg {

namespace {
// Blocks are kept in memory: refuse sizes no process could hold rather than
// letting a bad seek position ask for them.
constexpr std::uint64_t kMaxBlock = std::uint64_t{1} << 40;
}  // namespace

std::uint32_t MemoryBlock::ReadAt(std::uint64_t offset, void* pv, std::uint32_t cb) {
  kelo::MutexLock lock(mutex_);
  if (offset >= bytes_.size()) return 0;
  // Fewer bytes than asked come back near the end: offset 6 in a 10-byte block with cb 8 copies 4.
  std::uint64_t n = std::min<std::uint64_t>(cb, bytes_.size() - offset);
  if (n) std::memcpy(pv, bytes_.data() + offset, n);
  return static_cast<std::uint32_t>(n);
}

HRESULT MemoryBlock::WriteAt(std::uint64_t offset, const void* pv, std::uint32_t cb) {
  kelo::MutexLock lock(mutex_);
  if (cb == 0) return S_OK;
  // Subtracting from the limit, instead of adding to offset, keeps the test from wrapping for a
  // huge offset.
  if (offset > kMaxBlock || cb > kMaxBlock - offset) return STG_E_MEDIUMFULL;
  try {
    if (offset + cb > bytes_.size()) bytes_.resize(offset + cb);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  std::memcpy(bytes_.data() + offset, pv, cb);
  return S_OK;
}

HRESULT MemoryBlock::SetSize(std::uint64_t size) {
  kelo::MutexLock lock(mutex_);
  if (size > kMaxBlock) return STG_E_MEDIUMFULL;
  try {
    bytes_.resize(size);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

std::uint64_t MemoryBlock::Size() {
  kelo::MutexLock lock(mutex_);
  return bytes_.size();
}

}  // namespace kelo::stg
