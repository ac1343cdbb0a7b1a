/*
 * Gives a MemoryBlock the IStream interface by adding a position, which Read, Write and Seek use
 * and move under the stream's own mutex. Clones share the block through a shared_ptr but have
 * separate positions, so bytes written through one are seen by the others while their positions
 * stay put. Locks are taken in one order, stream before block; the block never calls back, so the
 * two cannot deadlock. CreateStreamOnHGlobal starts the first stream at 0 over a new block.
 */
#include "platform/stg/memory_stream.h"

#include <cstring>
#include <memory>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/stg/memory_block.h"
#include "platform/stg/stream_copy.h"

namespace kelo::stg {
namespace {

class CMemoryStream : public ComObject<IStream> {
 public:
  CMemoryStream(std::shared_ptr<MemoryBlock> block, std::uint64_t position)
      : block_(std::move(block)), position_(position) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    // Held across the block read and the move of position_, so two threads reading one stream get
    // consecutive ranges, not the same one.
    kelo::MutexLock lock(mutex_);
    ULONG n = block_->ReadAt(position_, pv, cb);
    position_ += n;
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    kelo::MutexLock lock(mutex_);
    HRESULT hr = block_->WriteAt(position_, pv, cb);
    // A failed write leaves the position where it was.
    if (FAILED(hr)) return hr;
    position_ += cb;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    kelo::MutexLock lock(mutex_);
    std::int64_t base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
      case STREAM_SEEK_END: base = static_cast<std::int64_t>(block_->Size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // Targets past the end are allowed, since a later Write fills the gap with zeros; in a 10-byte
    // block STREAM_SEEK_END with a move of -4 gives 6.
    std::int64_t target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::uint64_t>(target);
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override { return block_->SetSize(size.QuadPart); }

  HRESULT CopyTo(IStream* dest, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    // mutex_ is not held here, because Read takes it itself.
    return CopyStreamBytes(this, dest, cb, pcbRead, pcbWritten);
  }

  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }

  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = block_->Size();
    stat->grfMode = STGM_READWRITE;
    return S_OK;
  }

  HRESULT Clone(IStream** out) override {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    kelo::MutexLock lock(mutex_);
    // The clone starts at this stream's current position and shares its block.
    auto clone = MakeComObject<CMemoryStream>(block_, position_);
    if (!clone) return E_OUTOFMEMORY;
    *out = clone.Detach();
    return S_OK;
  }

 private:
  kelo::Mutex mutex_;
  const std::shared_ptr<MemoryBlock> block_;  // locks itself
  std::uint64_t position_ KELO_GUARDED_BY(mutex_);
};

}  // namespace
}  // namespace kelo::stg

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm) {
  if (!ppstm) return E_INVALIDARG;
  *ppstm = nullptr;
  if (hGlobal) return E_INVALIDARG;
  (void)fDeleteOnRelease;
  try {
    auto stream = MakeComObject<kelo::stg::CMemoryStream>(
        std::make_shared<kelo::stg::MemoryBlock>(), 0);
    if (!stream) return E_OUTOFMEMORY;
    *ppstm = stream.Detach();
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
