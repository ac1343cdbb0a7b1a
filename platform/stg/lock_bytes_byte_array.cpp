/*
 * Carries byte-array calls over to a COM ILockBytes, whose reads and writes take 32-bit counts.
 * Larger transfers are split into pieces, each placed at the starting offset plus what is already
 * done. A short read ends the loop as a success, while a short write is an error.
 */
#include "platform/stg/lock_bytes_byte_array.h"

#include <algorithm>

#include "platform/com/task_memory.h"

namespace kelo::stg {

namespace {
// Fits a ULONG: a transfer of 2.5 GiB goes as 1 GiB, 1 GiB and 0.5 GiB.
constexpr std::size_t kChunk = 1u << 30;
}

HRESULT LockBytesByteArray::ReadAt(std::uint64_t offset, void* buffer, std::size_t size,
                                   std::size_t* read) {
  auto* p = static_cast<BYTE*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    ULONG want = static_cast<ULONG>(std::min(size - done, kChunk)), got = 0;
    ULARGE_INTEGER at;
    at.QuadPart = offset + done;
    HRESULT hr = bytes_->ReadAt(at, p + done, want, &got);
    if (FAILED(hr)) {
      *read = done;
      return hr;
    }
    done += got;
    // A short piece is taken as the end of the data, so the caller gets S_OK and must look at
    // *read.
    if (got < want) break;
  }
  *read = done;
  return S_OK;
}

HRESULT LockBytesByteArray::WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) {
  auto* p = static_cast<const BYTE*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    ULONG want = static_cast<ULONG>(std::min(size - done, kChunk)), put = 0;
    ULARGE_INTEGER at;
    at.QuadPart = offset + done;
    HRESULT hr = bytes_->WriteAt(at, p + done, want, &put);
    if (FAILED(hr)) return hr;
    if (put != want) return STG_E_WRITEFAULT;
    done += put;
  }
  return S_OK;
}

HRESULT LockBytesByteArray::GetSize(std::uint64_t* size) {
  STATSTG st{};
  HRESULT hr = bytes_->Stat(&st, STATFLAG_NONAME);
  if (FAILED(hr)) return hr;
  if (st.pwcsName) CoTaskMemFree(st.pwcsName);
  *size = st.cbSize.QuadPart;
  return S_OK;
}

HRESULT LockBytesByteArray::SetSize(std::uint64_t size) {
  ULARGE_INTEGER cb;
  cb.QuadPart = size;
  return bytes_->SetSize(cb);
}

}  // namespace kelo::stg
