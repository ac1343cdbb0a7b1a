#include "store/kelo_store_stream.h"

bool CKeloStoreStream::Attach(const CKeloStream& stream) {
  m_stream = stream;
  return m_stream.IsValid();
}

void CKeloStoreStream::Clear() {
  m_stream.SetSize(0);
  m_stream.SeekToBegin();
}

void CKeloStoreStream::Rewind() { m_stream.SeekToBegin(); }

bool CKeloStoreStream::ReadAll(std::vector<BYTE>& bytes, ULONG& size) {
  bytes.clear();
  size = 0;
  const ULONG total = m_stream.GetSize();
  if (total == 0) return false;
  std::vector<BYTE> buffer(total);
  ULONG read = 0;
  if (!m_stream.Read(buffer.data(), total, 0, &read) || read != total) return false;
  bytes = std::move(buffer);
  size = total;
  return true;
}

bool CKeloStoreStream::Write(const void* bytes, ULONG count) {
  if (bytes == nullptr || count == 0) return false;
  return m_stream.Write(bytes, count);
}

bool CKeloStoreStream::CopyFrom(const CKeloStream& source) { return m_stream.CopyFrom(source); }
