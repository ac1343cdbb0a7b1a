/*
 * Offers a MemoryBlock as an ILockBytes whose calls carry their own offset, so the object holds no
 * position and relies on the block's lock alone. The creating function hands out one object over a
 * fresh, empty block; the block is a member and dies with the object.
 */
#include <cstring>
#include <memory>

#include "platform/com/com_object.h"
#include "platform/stg/lock_bytes.h"
#include "platform/stg/memory_block.h"

namespace kelo::stg {
namespace {

class CMemoryLockBytes : public ComObject<ILockBytes> {
 public:
  HRESULT ReadAt(ULARGE_INTEGER offset, void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    // Reading at or past the end succeeds with a count of 0; it is not an error.
    ULONG n = block_.ReadAt(offset.QuadPart, pv, cb);
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }
  HRESULT WriteAt(ULARGE_INTEGER offset, const void* pv, ULONG cb, ULONG* pcbWritten) override {
    // Zeroed first so that a failing return leaves a count of 0.
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    HRESULT hr = block_.WriteAt(offset.QuadPart, pv, cb);
    if (SUCCEEDED(hr) && pcbWritten) *pcbWritten = cb;
    return hr;
  }
  HRESULT Flush() override { return S_OK; }
  HRESULT SetSize(ULARGE_INTEGER cb) override { return block_.SetSize(cb.QuadPart); }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_LOCKBYTES;
    stat->cbSize.QuadPart = block_.Size();
    return S_OK;
  }

 private:
  MemoryBlock block_;
};

}  // namespace
}  // namespace kelo::stg

HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, ILockBytes** pplkbyt) {
  if (!pplkbyt) return E_INVALIDARG;
  *pplkbyt = nullptr;
  // Only a null handle is accepted; fDeleteOnRelease then has no effect.
  if (hGlobal) return E_INVALIDARG;
  (void)fDeleteOnRelease;
  try {
    auto bytes = MakeComObject<kelo::stg::CMemoryLockBytes>();
    if (!bytes) return E_OUTOFMEMORY;
    *pplkbyt = bytes.Detach();
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
