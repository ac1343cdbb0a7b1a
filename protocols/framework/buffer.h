// CBuffer: a byte array owned by its object. Its storage grows at least
// twice over when an append does not fit, and Consume moves a start mark
// instead of the bytes behind it, so a long run of appends and consumes
// costs time in proportion to the bytes, not to their square.
#pragma once

#include <cstdint>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

class CBuffer {
 public:
  CBuffer() = default;
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;
  virtual ~CBuffer();

  // A null pointer or a count of 0 changes nothing; so does a failed
  // allocation. Always true.
  virtual bool Append(const void* bytes, ULONG count);
  // Removes the first count bytes; a count at or beyond the length empties.
  virtual bool Consume(ULONG count);
  virtual bool Clear();
  virtual const BYTE* GetData() const { return data_ == nullptr ? nullptr : data_ + start_; }
  virtual BYTE* GetData() { return data_ == nullptr ? nullptr : data_ + start_; }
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

 private:
  BYTE* data_ = nullptr;  // the allocation; the bytes start at start_
  ULONG start_ = 0;
  ULONG size_ = 0;
  ULONG capacity_ = 0;
};
