#include "storage/generic/compound_files.h"

#include "platform/stg/compound_file.h"
#include "platform/stg/lock_bytes.h"
#include "platform/stg/memory_stream.h"

namespace kelo::storage {

namespace {

STGOPTIONS Version4Options() { return STGOPTIONS{1, 0, 4096, nullptr}; }

}  // namespace

HRESULT CreateCompoundFile(const std::u16string& path, DWORD mode, CComPtr<IStorage>& out) {
  STGOPTIONS options = Version4Options();
  HRESULT hr = StgCreateStorageEx(path.c_str(), mode, STGFMT_DOCFILE, 0, &options, nullptr, IID_IStorage,
                                  out.ReleaseAndGetVoid());
  // The format's default sectors when the version-4 file cannot be made.
  if (FAILED(hr)) hr = StgCreateDocfile(path.c_str(), mode, 0, &out);
  if (FAILED(hr)) out = nullptr;
  return out ? S_OK : E_FAIL;
}

HRESULT OpenCompoundFile(const std::u16string& path, DWORD mode, CComPtr<IStorage>& out) {
  STGOPTIONS options = Version4Options();
  HRESULT hr = StgOpenStorageEx(path.c_str(), mode, STGFMT_DOCFILE, 0, &options, nullptr, IID_IStorage,
                                out.ReleaseAndGetVoid());
  if (FAILED(hr)) hr = StgOpenStorage(path.c_str(), nullptr, mode, nullptr, 0, &out);
  if (FAILED(hr)) out = nullptr;
  return out ? S_OK : E_FAIL;
}

bool IsCompoundFile(const std::u16string& path) { return StgIsStorageFile(path.c_str()) == S_OK; }

HRESULT CreateCompoundFileInMemory(CComPtr<IStorage>& out) {
  CComPtr<ILockBytes> bytes;
  if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes)) || !bytes) return E_FAIL;
  // The byte array lives as long as the compound file holds it.
  if (FAILED(StgCreateDocfileOnILockBytes(bytes, 0x1000 | 0x12, 0, &out)) || !out) return E_FAIL;
  return S_OK;
}

HRESULT CreateMemoryStream(CComPtr<IStream>& out) {
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &out)) || !out) return E_FAIL;
  return S_OK;
}

}  // namespace kelo::storage
