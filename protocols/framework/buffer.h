// CBuffer: a byte array owned by its object. Every append reallocates to the
// exact new length; the buffers are small (one telegram, one answer).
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
  virtual const BYTE* GetData() const { return data_; }
  virtual BYTE* GetData() { return data_; }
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
  BYTE* data_ = nullptr;
  ULONG size_ = 0;
};
