/*
 * Holds the bytes as one run inside a single allocation, where start_ + size_ never exceeds
 * capacity_. Appending and reserving go through Relocate when the room behind the run is too
 * small, and emptying decides from recent fill levels whether the allocation is kept.
 */
#include "protocols/framework/buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/make_unique_nothrow.h"

namespace kelo::protocols {

CBuffer::~CBuffer() = default;

std::unique_ptr<BYTE[]> CBuffer::NewStorage(ULONGLONG capacity) {
  return kelo::MakeUniqueArrayNoThrow<BYTE>(capacity);
}

bool CBuffer::Relocate(ULONGLONG capacity) {
  // The allocation is large enough already, so the run slides to its front; source and target may
  // overlap, hence memmove.
  if (capacity <= capacity_) {
    std::memmove(data_.get(), data_.get() + start_, size_);
    start_ = 0;
    return true;
  }
  std::unique_ptr<BYTE[]> grown = NewStorage(capacity);
  // Nothing has been changed yet, so a failed allocation leaves the contents intact.
  if (grown == nullptr) return false;
  if (size_ != 0) std::memcpy(grown.get(), data_.get() + start_, size_);
  data_ = std::move(grown);
  start_ = 0;
  capacity_ = static_cast<ULONG>(capacity);
  return true;
}

bool CBuffer::Append(const void* bytes, ULONG count) {
  if (bytes == nullptr || count == 0) return true;
  ULONGLONG total = static_cast<ULONGLONG>(size_) + count;
  if (total > 0xFFFFFFFFull) return false;
  // With capacity 100, start 60 and 40 bytes held, appending 20 slides the run. With start 30 and
  // 70 held it grows the storage to 200.
  if (start_ + total > capacity_) {
    // The consumed front is reused when the held bytes are no more than it
    // (the move then costs less than the appends that freed it); otherwise
    // the storage grows.
    bool reuse = total <= capacity_ && start_ >= size_;
    ULONGLONG grown = std::max<ULONGLONG>(total, std::min<ULONGLONG>(2ull * capacity_, 0xFFFFFFFFull));
    // A doubling the memory cannot give may still leave room for the need.
    if (!Relocate(reuse ? capacity_ : grown) && (reuse || grown == total || !Relocate(total))) return false;
  }
  std::memcpy(data_.get() + start_ + size_, bytes, count);
  size_ = static_cast<ULONG>(total);
  peak_ = std::max(peak_, size_);
  return true;
}

bool CBuffer::Reserve(ULONG count) {
  if (start_ + static_cast<ULONGLONG>(count) <= capacity_) return true;
  return Relocate(std::max<ULONGLONG>(count, size_));
}

bool CBuffer::Consume(ULONG count) {
  if (count >= size_) return Clear();
  start_ += count;
  size_ -= count;
  return true;
}

bool CBuffer::Clear() {
  // A 1 MiB storage filled once and hardly used afterwards is freed at the fourth emptying, when
  // the remembered need has halved to 128 KiB, below a quarter of the capacity.
  recent_ = std::max(peak_, recent_ / 2);
  peak_ = 0;
  start_ = 0;
  size_ = 0;
  if (capacity_ > kKeptAlways && capacity_ / 4 > recent_) Release();
  return true;
}

void CBuffer::Release() {
  data_.reset();
  start_ = 0;
  size_ = 0;
  capacity_ = 0;
  peak_ = 0;
  recent_ = 0;
}

bool CBuffer::AppendWord(WORD value) {
  BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
  return Append(bytes, 2);
}

bool CBuffer::AppendDword(DWORD value) {
  BYTE bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  return Append(bytes, 4);
}

bool CBuffer::AppendQword(ULONGLONG value) {
  BYTE bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  return Append(bytes, 8);
}

bool CBuffer::AppendText(LPCSTR text) {
  return text == nullptr ? true : Append(text, static_cast<ULONG>(std::strlen(text)));
}

bool CBuffer::AppendString(const CString& text) {
  return Append(text.GetString(), static_cast<ULONG>(text.GetLength()));
}

}  // namespace kelo::protocols
