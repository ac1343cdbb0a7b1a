/*
 * Tests whether a path names a documentation file, or loads it and hands out a dispatch pointer to
 * its storage. Open loads the file into the storage object first and attaches that object only if
 * loading succeeded. Both methods turn exceptions into a plain failure, so none reaches the
 * caller.
 */
#include "storage/filesystem/variosoft_recognizer.h"

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/oleaut/bstr.h"
#include "storage/filesystem/com_storage_variosoft.h"
#include "storage/filesystem/file_vario.h"

namespace kelo::filesystem {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CVariosoftRecognizer::IsDocumentationFile(LPCOLESTR path) {
  if (!path) return false;
  try {
    CManagedObjectPtr<CFileVario> file = MakeManaged<CFileVario>();
    // S_OK is compared exactly because SUCCEEDED would also accept S_FALSE.
    return SUCCEEDED(file->Open(path)) && file->IsVariosoft(true) == S_OK;
  } catch (...) {
    return false;
  }
}

HRESULT CVariosoftRecognizer::Open(LPCOLESTR path, ULONG mode, IDispatch** storage) {
  if (!storage) return E_INVALIDARG;
  *storage = nullptr;
  if (!path) return E_FAIL;
  try {
    CComPtr<CComStorageVariosoft> root = MakeComObject<CComStorageVariosoft>();
    BSTR name = SysAllocString(path);
    // Either allocation may have failed alone; SysFreeString accepts null.
    if (!root || !name) {
      SysFreeString(name);
      return E_FAIL;
    }
    const HRESULT opened = root->Open(name);
    SysFreeString(name);
    if (FAILED(opened)) return E_FAIL;
    const CKeloStorage attached = CKeloStorage::Attach(static_cast<IStorage*>(root.Get()), mode);
    if (!attached.IsValid()) return E_FAIL;
    *storage = attached.GetDispatch();
    (*storage)->AddRef();
    // The caller owns the added reference and must release it.
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kelo::filesystem
