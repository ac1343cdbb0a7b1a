/*
 * Carries out IStream calls on one element of a compound file, with a seek pointer that belongs to
 * the object. Calls run inside Guarded and hold a DocFile::Access, which locks the file and, where
 * others may write, first catches up with what they committed. Byte work goes to DocFile, which
 * also refuses a reverted element; Seek, Stat, Clone and Commit test for that themselves.
 */
#include "platform/stg/cstream.h"

#include <cstring>

#include "platform/stg/guarded.h"
#include "platform/stg/stream_copy.h"
#include "platform/stg/task_string.h"

namespace kelo::stg {

HRESULT CStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  return Guarded([&]() -> HRESULT {
    if (pcbRead) *pcbRead = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    // The low two bits are one value, not flags: read is 0, write 1, read-write 2.
    if ((mode_ & 3) == STGM_WRITE) return STG_E_ACCESSDENIED;
    ULONG got = 0;
    HRESULT hr = file().ReadStream(node(), position_, pv, cb, &got);
    // ReadStream zeroes got before it can fail, so a failed read leaves the position alone. At or
    // past the end it gives S_OK and zero bytes.
    position_ += got;
    if (pcbRead) *pcbRead = got;
    return hr;
  });
}

HRESULT CStream::ReadSpans(ULONGLONG offset, ULONGLONG count, IStreamSpanSink* sink) {
  return Guarded([&]() -> HRESULT {
    if (!sink) return STG_E_INVALIDPOINTER;
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    if ((mode_ & 3) == STGM_WRITE) return STG_E_ACCESSDENIED;
    // Works from the caller's offset and leaves position_ alone. The sink runs while the file is
    // still locked.
    return file().VisitStream(node(), offset, count, [sink](const std::uint8_t* bytes, std::size_t n) {
      return sink->OnBytes(bytes, n);
    });
  });
}

HRESULT CStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
  return Guarded([&]() -> HRESULT {
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    if ((mode_ & 3) == STGM_READ) return STG_E_ACCESSDENIED;
    HRESULT hr = file().WriteStream(node(), position_, pv, cb);
    if (FAILED(hr)) return hr;
    position_ += cb;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  });
}

HRESULT CStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    if (node().reverted) return STG_E_REVERTED;
    std::int64_t base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
      case STREAM_SEEK_END: base = static_cast<std::int64_t>(node().size); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // The sum is tested before the position changes. With a size of 100, a move of -40 from the
    // end gives 60, while -101 would give -1 and is refused. A place past the end is allowed.
    if ((move.QuadPart < 0 && base + move.QuadPart < 0) ||
        (move.QuadPart > 0 && base > INT64_MAX - move.QuadPart))
      return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(base + move.QuadPart);
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
  });
}

HRESULT CStream::SetSize(ULARGE_INTEGER size) {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    if ((mode_ & 3) == STGM_READ) return STG_E_ACCESSDENIED;
    return file().SetStreamSize(node(), size.QuadPart);
  });
}

HRESULT CStream::CopyTo(IStream* dest, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                        ULARGE_INTEGER* pcbWritten) {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    // Reads the copy makes on this stream nest inside this Access; only the outermost one catches
    // up, so the source isn't reloaded midway.
    return CopyStreamBytes(this, dest, cb, pcbRead, pcbWritten);
  });
}

HRESULT CStream::Commit(DWORD) {
  return Guarded([&]() -> HRESULT {
    // Nothing is written here. The Access comes first because catching up may itself find the
    // element gone and mark it reverted.
    DocFile::Access access(file());
    return node().reverted ? STG_E_REVERTED : access.status();
  });
}

HRESULT CStream::Revert() { return Commit(0); }

HRESULT CStream::Stat(STATSTG* st, DWORD flag) {
  return Guarded([&]() -> HRESULT {
    if (!st) return STG_E_INVALIDPOINTER;
    std::memset(st, 0, sizeof *st);
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    if (node().reverted) return STG_E_REVERTED;
    if (!(flag & STATFLAG_NONAME) && !(st->pwcsName = TaskString(node().name))) return E_OUTOFMEMORY;
    st->type = STGTY_STREAM;
    st->cbSize.QuadPart = node().size;
    st->grfMode = mode_;
    return S_OK;
  });
}

HRESULT CStream::Clone(IStream** out) {
  return Guarded([&]() -> HRESULT {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    DocFile::Access access(file());
    if (FAILED(access.status())) return access.status();
    if (node().reverted) return STG_E_REVERTED;
    // Sharing the token avoids a second OpenElement, which would refuse a stream opened
    // exclusively.
    auto clone = MakeComObject<CStream>(token_, mode_, position_);
    if (!clone) return E_OUTOFMEMORY;
    *out = clone.Detach();
    return S_OK;
  });
}

}  // namespace kelo::stg
