// A byte array in memory for the commit tests: counts what is read and
// written and can be told to fail a write or a flush, as a full disk would.
#pragma once

#include <cstring>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/stg/storage.h"

namespace kelo::stg::testing {

class TestLockBytes : public ComObject<ILockBytes> {
 public:
  HRESULT ReadAt(ULARGE_INTEGER offset, void* pv, ULONG cb, ULONG* read) override {
    ULONG n = 0;
    if (offset.QuadPart < bytes.size()) n = static_cast<ULONG>(std::min<std::uint64_t>(cb, bytes.size() - offset.QuadPart));
    if (n) std::memcpy(pv, bytes.data() + offset.QuadPart, n);
    read_bytes += n;
    if (read) *read = n;
    return S_OK;
  }
  HRESULT WriteAt(ULARGE_INTEGER offset, const void* pv, ULONG cb, ULONG* written) override {
    if (written) *written = 0;
    if (fail_writes_after >= 0 && writes >= fail_writes_after) return STG_E_MEDIUMFULL;
    if (fail_header && offset.QuadPart == 0) return STG_E_WRITEFAULT;
    ++writes;
    written_bytes += cb;
    if (offset.QuadPart + cb > bytes.size()) bytes.resize(offset.QuadPart + cb);
    std::memcpy(bytes.data() + offset.QuadPart, pv, cb);
    if (written) *written = cb;
    return S_OK;
  }
  HRESULT Flush() override {
    if (fail_flushes_after >= 0 && flushes >= fail_flushes_after) return STG_E_WRITEFAULT;
    ++flushes;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER cb) override {
    bytes.resize(cb.QuadPart);
    return S_OK;
  }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_LOCKBYTES;
    stat->cbSize.QuadPart = bytes.size();
    return S_OK;
  }

  // Counts since the last reset.
  void ResetCounts() {
    writes = flushes = 0;
    written_bytes = read_bytes = 0;
  }

  std::vector<BYTE> bytes;
  long writes = 0;
  long flushes = 0;
  std::uint64_t written_bytes = 0;
  std::uint64_t read_bytes = 0;
  // Negative: never; otherwise the count of writes (flushes) that still succeed.
  long fail_writes_after = -1;
  long fail_flushes_after = -1;
  // The write at offset 0 (a compound file's header) fails.
  bool fail_header = false;
};

}  // namespace kelo::stg::testing
