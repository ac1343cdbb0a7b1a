/*
 * Holds received bytes in one heap block until they are consumed. Append asks Room for space
 * behind the held bytes, copies into it and counts them with Commit; Consume only moves start_
 * forward, and Room reclaims that gap.
 */
#include "parsers/framework/parser_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kelo::parsers {

namespace {
constexpr unsigned kPage = 4096;
}

CParserBuffer::~CParserBuffer() { std::free(data_); }

bool CParserBuffer::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr) return false;
  BYTE* room = Room(count);
  if (room == nullptr) return false;
  std::memcpy(room, bytes, count);
  Commit(count);
  return true;
}

BYTE* CParserBuffer::Room(unsigned count) {
  if (count == 0) return nullptr;
  unsigned long long needed = static_cast<unsigned long long>(length_) + count;
  // Leaves space for the rounding below, so the new capacity still fits in 32 bits.
  if (needed > 0xFFFFFFFFull - kPage) return nullptr;
  if (start_ != 0 && start_ + needed > capacity_) {
    std::memmove(data_, data_ + start_, length_);
    start_ = 0;
  }
  if (needed > capacity_) {
    // The smallest multiple of a page above the need: an exact multiple
    // still gains a page.
    unsigned capacity = static_cast<unsigned>((needed + kPage) / kPage * kPage);
    // The old block is freed only after the copy, so a failed malloc leaves the held bytes
    // untouched.
    auto* block = static_cast<BYTE*>(std::malloc(capacity));
    if (block == nullptr) return nullptr;
    if (length_ != 0) std::memcpy(block, data_ + start_, length_);
    std::free(data_);
    data_ = block;
    capacity_ = capacity;
    start_ = 0;
  }
  return data_ + start_ + length_;
}

void CParserBuffer::Clear() {
  std::free(data_);
  data_ = nullptr;
  start_ = 0;
  length_ = 0;
  capacity_ = 0;
}

}  // namespace kelo::parsers
