#include "protocols/framework/buffer.h"

#include <cstring>
#include <new>

CBuffer::~CBuffer() { delete[] m_data; }

bool CBuffer::Append(const void* bytes, ULONG count) {
  if (bytes == nullptr || count == 0) return true;
  ULONGLONG total = static_cast<ULONGLONG>(m_size) + count;
  if (total > 0xFFFFFFFFull) return true;
  BYTE* grown = new (std::nothrow) BYTE[total];
  if (grown == nullptr) return true;
  if (m_size != 0) std::memcpy(grown, m_data, m_size);
  std::memcpy(grown + m_size, bytes, count);
  delete[] m_data;
  m_data = grown;
  m_size = static_cast<ULONG>(total);
  return true;
}

bool CBuffer::Consume(ULONG count) {
  if (count >= m_size) return Clear();
  std::memmove(m_data, m_data + count, m_size - count);
  m_size -= count;
  return true;
}

bool CBuffer::Clear() {
  delete[] m_data;
  m_data = nullptr;
  m_size = 0;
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
