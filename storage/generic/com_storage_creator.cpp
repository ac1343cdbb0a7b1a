#include "storage/generic/com_storage_creator.h"

#include "platform/com/guard.h"
#include "storage/generic/com_kelo_storage.h"
#include "storage/generic/com_kelo_stream.h"
#include "storage/generic/compound_files.h"

namespace kelo::storage {

using kelo::com::Guard;

namespace {

constexpr DWORD kCreateBit = 0x1000;

// unchanging: the root is over a file of its own that nobody can write
// while it is open (never so for a storage a client attaches and keeps).
HRESULT HandOutRoot(CComPtr<IStorage> node, IDispatch** out, bool unchanging = false) {
  if (!node) return E_FAIL;
  CComPtr<CComKeloStorage> root = MakeComObject<CComKeloStorage>();
  if (!root) return E_FAIL;
  root->Bind(std::move(node), nullptr, CGenericHelpers::GetStgMode(0, true), unchanging);
  *out = static_cast<IDispatch*>(root.Detach());
  return S_OK;
}

}  // namespace

HRESULT CComStorageCreator::CreateStorage(BSTR Path, ULONG Flags, IDispatch** Storage) {
  if (!Storage) return E_INVALIDARG;
  *Storage = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    CComPtr<IStorage> node;
    if (Path) {
      DWORD mode = CGenericHelpers::GetStgMode(Flags) | kCreateBit;
      if (FAILED(CreateCompoundFile(std::u16string(BstrView(Path)), mode, node))) return E_FAIL;
    } else if (FAILED(CreateCompoundFileInMemory(node))) {
      return E_FAIL;
    }
    return HandOutRoot(std::move(node), Storage);
  });
}

HRESULT CComStorageCreator::OpenStorage(BSTR Path, ULONG Flags, IDispatch** Storage) {
  if (!Path || !Storage) return E_INVALIDARG;
  *Storage = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string path(BstrView(Path));
    const DWORD mode = CGenericHelpers::GetStgMode(Flags);
    // Opening to read checks the file's signature itself and cannot touch
    // another kind of file; only an open that may write looks first.
    const bool reads_only = (mode & (STGM_WRITE | STGM_READWRITE)) == 0;
    if (!reads_only && !IsCompoundFile(path)) return E_FAIL;
    CComPtr<IStorage> node;
    if (FAILED(OpenCompoundFile(path, mode, node))) return E_FAIL;
    return HandOutRoot(std::move(node), Storage, CComKeloStorage::UnchangingMode(mode));
  });
}

HRESULT CComStorageCreator::AttachStorage(IDispatch* NativeStorage, ULONG, IDispatch** Storage) {
  if (!NativeStorage || !Storage) return E_INVALIDARG;
  *Storage = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    CComPtr<IStorage> node;
    if (FAILED(NativeStorage->QueryInterface(IID_IStorage, reinterpret_cast<void**>(&node)))) return E_FAIL;
    return HandOutRoot(std::move(node), Storage);
  });
}

HRESULT CComStreamCreator::CreateStream(IDispatch** Stream) {
  if (!Stream) return E_INVALIDARG;
  *Stream = nullptr;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    CComPtr<IStream> memory;
    if (FAILED(CreateMemoryStream(memory))) return E_FAIL;
    CComPtr<CComKeloStream> stream = MakeComObject<CComKeloStream>();
    if (!stream) return E_FAIL;
    stream->Bind(std::move(memory), nullptr);
    *Stream = static_cast<IDispatch*>(stream.Detach());
    return S_OK;
  });
}

}  // namespace kelo::storage
