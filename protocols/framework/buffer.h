// CBuffer: a byte array owned by its object. Its storage grows at least
// twice over when an append does not fit, and Consume moves a start mark
// instead of the bytes behind it, so a long run of appends and consumes
// costs time in proportion to the bytes, not to their square.
//
// Emptying (Clear, or a Consume of everything) keeps the storage for the
// next bytes: an input buffer polled answer after answer then writes into
// memory it already has instead of faulting in fresh pages each time. The
// storage is freed when it is far larger than recent contents needed (more
// than kKeptAlways and more than four times the largest length held over
// the last few fillings, a need that halves with every emptying), and at
// once by Release. Reserve makes room ahead for bytes known to come.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::protocols {

class CBuffer {
 public:
  CBuffer() = default;
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;
  virtual ~CBuffer();

  // A null pointer or a count of 0 changes nothing (true). False when the
  // storage cannot grow to hold the bytes (the allocation fails, or the
  // length would pass 32 bits): then nothing is appended and the held bytes
  // are as they were.
  virtual bool Append(const void* bytes, ULONG count);
  // Removes the first count bytes; a count at or beyond the length empties.
  virtual bool Consume(ULONG count);
  // Empties; the storage stays unless it is far larger than recent need.
  virtual bool Clear();
  // Empties and frees the storage.
  void Release();
  // Room for count bytes in all (held ones included) without a further
  // allocation; false when the allocation fails, the bytes unchanged.
  // Reserved room that is never filled does not count as need.
  bool Reserve(ULONG count);
  ULONG GetCapacity() const { return capacity_; }
  virtual const BYTE* GetData() const { return data_ == nullptr ? nullptr : data_.get() + start_; }
  virtual BYTE* GetData() { return data_ == nullptr ? nullptr : data_.get() + start_; }
  virtual ULONG GetLength() const { return size_; }
  ULONG GetSize() const { return GetLength(); }

  // Numbers in memory order, low byte first.
  bool AppendByte(BYTE value) { return Append(&value, 1); }
  bool AppendWord(WORD value);
  bool AppendDword(DWORD value);
  bool AppendQword(ULONGLONG value);
  bool AppendText(LPCSTR text);
  bool AppendString(const CString& text);
  bool AppendFrom(const CBuffer& other) { return Append(other.GetData(), other.GetLength()); }

  bool IsEmpty() const { return data_ == nullptr || size_ == 0; }
  bool HasAtLeast(ULONG count) const { return data_ != nullptr && size_ >= count; }

  static constexpr ULONG kKeptAlways = 64 * 1024;

 protected:
  // New storage of capacity bytes; null when the allocation fails.
  virtual std::unique_ptr<BYTE[]> NewStorage(ULONGLONG capacity);

 private:
  // Moves the held bytes to the front or into new storage of capacity
  // bytes; false when that allocation fails.
  bool Relocate(ULONGLONG capacity);

  std::unique_ptr<BYTE[]> data_;  // the allocation; the bytes start at start_
  ULONG start_ = 0;
  ULONG size_ = 0;
  ULONG capacity_ = 0;
  ULONG peak_ = 0;    // the largest length since the last emptying
  ULONG recent_ = 0;  // the need of the last few fillings
};

}  // namespace kelo::protocols
