#include "storage/filesystem/com_storage_variosoft_stream.h"

#include <algorithm>

#include "platform/com/guard.h"
#include "platform/stg/task_string.h"

HRESULT CComStorageVariosoftStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (!pv || cb == 0) return E_INVALIDARG;
  if (pcbRead) *pcbRead = 0;
  if (!file_ || channel_ < 0) return E_FAIL;
  HRESULT hr = kelo::com::Guard([&]() -> HRESULT {
    const ULONGLONG size = file_->GetChannelLength();
    const ULONG count = static_cast<ULONG>(std::min<ULONGLONG>(cb, size > position_ ? size - position_ : 0));
    auto* out = static_cast<BYTE*>(pv);
    ULONG done = 0;
    while (done < count) {
      const ULONGLONG at = position_ + done;
      LONG sample = 0;
      if (!file_->ReadSample(static_cast<ULONG>(channel_), static_cast<ULONG>(at / sizeof(LONG)), sample))
        return E_FAIL;
      const auto bits = static_cast<ULONG>(sample);
      for (ULONG byte = static_cast<ULONG>(at % sizeof(LONG)); byte < sizeof(LONG) && done < count; ++byte)
        out[done++] = static_cast<BYTE>(bits >> (8 * byte));
    }
    position_ += done;
    if (pcbRead) *pcbRead = done;
    return S_OK;
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoftStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) {
  if (!file_ || dwOrigin != STREAM_SEEK_SET || dlibMove.QuadPart < 0) return E_FAIL;
  position_ = static_cast<ULONGLONG>(dlibMove.QuadPart);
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
  return QueryInterface(IID_IStream, reinterpret_cast<void**>(ppstm));
}

HRESULT CComStorageVariosoftStream::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IStorageVariosoftStream>(riid);
}
