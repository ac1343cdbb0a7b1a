#include "protocols/framework/buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

CBuffer::~CBuffer() { delete[] data_; }

bool CBuffer::Append(const void* bytes, ULONG count) {
  if (bytes == nullptr || count == 0) return true;
  ULONGLONG total = static_cast<ULONGLONG>(size_) + count;
  if (total > 0xFFFFFFFFull) return true;
  if (start_ + total > capacity_) {
    if (total <= capacity_ && start_ >= size_) {
      // Room enough once the consumed front is reused.
      std::memmove(data_, data_ + start_, size_);
      start_ = 0;
    } else {
      ULONGLONG capacity = std::max<ULONGLONG>(total, std::min<ULONGLONG>(2ull * capacity_, 0xFFFFFFFFull));
      BYTE* grown = new (std::nothrow) BYTE[capacity];
      if (grown == nullptr) return true;
      if (size_ != 0) std::memcpy(grown, data_ + start_, size_);
      delete[] data_;
      data_ = grown;
      start_ = 0;
      capacity_ = static_cast<ULONG>(capacity);
    }
  }
  std::memcpy(data_ + start_ + size_, bytes, count);
  size_ = static_cast<ULONG>(total);
  return true;
}

bool CBuffer::Consume(ULONG count) {
  if (count >= size_) return Clear();
  start_ += count;
  size_ -= count;
  return true;
}

bool CBuffer::Clear() {
  delete[] data_;
  data_ = nullptr;
  start_ = 0;
  size_ = 0;
  capacity_ = 0;
  return true;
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
