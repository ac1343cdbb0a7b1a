#include "store/kelo_store_stream.h"

namespace kelo::store {

using kelo::corelib::CKeloStream;

bool CKeloStoreStream::Attach(const CKeloStream& stream) {
  stream_ = stream;
  return stream_.IsValid();
}

void CKeloStoreStream::Clear() {
  stream_.SetSize(0);
  stream_.SeekToBegin();
}

void CKeloStoreStream::Rewind() { stream_.SeekToBegin(); }

bool CKeloStoreStream::ReadAll(std::vector<BYTE>& bytes, ULONG& size) {
  bytes.clear();
  size = 0;
  const ULONG total = stream_.GetSize();
  if (total == 0) return false;
  std::vector<BYTE> buffer(total);
  ULONG read = 0;
  if (!stream_.Read(buffer.data(), total, 0, &read) || read != total) return false;
  bytes = std::move(buffer);
  size = total;
  return true;
}

bool CKeloStoreStream::Write(const void* bytes, ULONG count) {
  if (bytes == nullptr || count == 0) return false;
  return stream_.Write(bytes, count);
}

bool CKeloStoreStream::CopyFrom(const CKeloStream& source) { return stream_.CopyFrom(source); }

}  // namespace kelo::store
