/*
 * Serves one channel's samples through IStream on top of a CFileVario, which does the reading and
 * holds the counts. The object's own state is just the name, the channel and the position. One
 * built by the default constructor has no file, so Read and Seek fail and Stat reports size 0.
 */
#include "storage/filesystem/com_storage_variosoft_stream.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/com/guard.h"
#include "platform/stg/task_string.h"

namespace kelo::filesystem {

HRESULT CComStorageVariosoftStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (!pv || cb == 0) return E_INVALIDARG;
  if (cb != sizeof(LONG) || !file_ || channel_ < 0) return E_FAIL;
  HRESULT hr = kelo::com::Guard([&]() -> HRESULT {
    LONG sample = 0;
    // An odd position rounds down to its row: position 5 reads row 2 and then moves to 6. A failed
    // read leaves buffer, count and position untouched.
    if (!file_->ReadSample(static_cast<ULONG>(channel_), position_ / kRowBytes, sample)) return E_FAIL;
    std::memcpy(pv, &sample, sizeof(sample));
    if (pcbRead) *pcbRead = sizeof(sample);
    // On to this channel's next row, never to another channel's sample.
    position_ = (position_ / kRowBytes + 1) * kRowBytes;
    return S_OK;
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoftStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) {
  if (dlibMove.QuadPart < std::numeric_limits<std::int32_t>::min() ||
      dlibMove.QuadPart > std::numeric_limits<std::uint32_t>::max())
    return E_NOTIMPL;
  if (!file_ || dwOrigin != STREAM_SEEK_SET) return E_FAIL;
  // A negative move wraps to 32 bits: -2 becomes 0xFFFFFFFE. The stream's end is not checked here;
  // Read refuses a row beyond it.
  position_ = static_cast<ULONG>(static_cast<ULONGLONG>(dlibMove.QuadPart));
  if (plibNewPosition) plibNewPosition->QuadPart = position_;
  return S_OK;
}

HRESULT CComStorageVariosoftStream::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
  if (!pstatstg) return E_INVALIDARG;
  *pstatstg = STATSTG{};
  if (!(grfStatFlag & STATFLAG_NONAME) && !name_.empty()) {
    pstatstg->pwcsName = kelo::stg::TaskString(name_);
    if (!pstatstg->pwcsName) return E_FAIL;
  }
  pstatstg->cbSize.QuadPart = file_ ? file_->GetChannelLength() : 0;
  return S_OK;
}

HRESULT CComStorageVariosoftStream::Clone(IStream** ppstm) {
  if (!ppstm) return E_INVALIDARG;
  // Only a further reference to this object, so both pointers share and move one position.
  return QueryInterface(IID_IStream, reinterpret_cast<void**>(ppstm));
}

HRESULT CComStorageVariosoftStream::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IStorageVariosoftStream>(riid);
}

}  // namespace kelo::filesystem
