/*
 * Pumps bytes between two streams through one 64 KiB heap buffer, with separate totals for reading
 * and writing, until cb is used up, the source has no more or a call fails.
 */
#include "platform/stg/stream_copy.h"

#include <algorithm>
#include <vector>

namespace kelo::stg {

HRESULT CopyStreamBytes(IStream* source, IStream* dest, ULARGE_INTEGER cb,
                        ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) {
  if (pcbRead) pcbRead->QuadPart = 0;
  if (pcbWritten) pcbWritten->QuadPart = 0;
  if (!dest) return STG_E_INVALIDPOINTER;
  try {
    std::vector<BYTE> buffer(64 * 1024);
    std::uint64_t left = cb.QuadPart, read = 0, written = 0;
    HRESULT hr = S_OK;
    while (left > 0) {
      ULONG want = static_cast<ULONG>(std::min<std::uint64_t>(left, buffer.size()));
      ULONG got = 0;
      hr = source->Read(buffer.data(), want, &got);
      if (FAILED(hr) || got == 0) break;
      read += got;
      ULONG put = 0;
      hr = dest->Write(buffer.data(), got, &put);
      // Added before the failure test, so bytes that a failing Write still took are counted.
      written += put;
      if (FAILED(hr)) break;
      left -= got;
    }
    if (pcbRead) pcbRead->QuadPart = read;
    if (pcbWritten) pcbWritten->QuadPart = written;
    // Other success codes, such as S_FALSE from a short Read, become S_OK.
    return FAILED(hr) ? hr : S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace kelo::stg
