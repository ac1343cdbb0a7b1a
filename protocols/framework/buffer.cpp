#include "protocols/framework/buffer.h"

#include <cstring>
#include <new>

CBuffer::~CBuffer() { delete[] data_; }

bool CBuffer::Append(const void* bytes, ULONG count) {
  if (bytes == nullptr || count == 0) return true;
  ULONGLONG total = static_cast<ULONGLONG>(size_) + count;
  if (total > 0xFFFFFFFFull) return true;
  BYTE* grown = new (std::nothrow) BYTE[total];
  if (grown == nullptr) return true;
  if (size_ != 0) std::memcpy(grown, data_, size_);
  std::memcpy(grown + size_, bytes, count);
  delete[] data_;
  data_ = grown;
  size_ = static_cast<ULONG>(total);
  return true;
}

bool CBuffer::Consume(ULONG count) {
  if (count >= size_) return Clear();
  std::memmove(data_, data_ + count, size_ - count);
  size_ -= count;
  return true;
}

bool CBuffer::Clear() {
  delete[] data_;
  data_ = nullptr;
  size_ = 0;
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
