/*
 * Copies a storage stream into a byte vector sized from the stream's reported length; a short read
 * counts as failure, an empty stream as success.
 */
#include "export/pdf_writer/pdf_stream_bytes.h"

namespace kelo::pdf {

using kelo::corelib::CKeloStream;

bool ReadWholeStream(const CKeloStream& stream, std::vector<BYTE>& bytes) {
  bytes.clear();
  if (!stream.IsValid() || !stream.SeekToBegin()) return false;
  const ULONG size = stream.GetSize();
  if (size == 0) return true;
  bytes.resize(size);
  ULONG read = 0;
  if (!stream.Read(bytes.data(), size, std::nullopt, &read) || read != size) {
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace kelo::pdf
