#include "store/store_file_open.h"

#include "platform/atl/ccombstr.h"
#include "platform/stg/compound_file.h"

namespace kelo::engines {

using kelo::store::CKeloStoreFile;
using kelo::corelib::CKeloStorage;

namespace {

// A root that was never marked (no class, nothing in it) is a file this
// engine made and did not finish; anything else with another class is not
// ours to change.
bool HasNoClass(const CKeloStorage& root) {
  return root.GetClass().IsEmpty() || root.IsClass("{00000000-0000-0000-0000-000000000000}");
}

bool IsBlankRoot(const CKeloStorage& root) { return HasNoClass(root) && root.GetChildCount() == 0; }

}  // namespace

StoreFileOpen OpenStoreFile(CKeloStoreFile& store, LPCSTR path, ULONG mode, LPCSTR classId,
                            OlderFileTest isOlderFile) {
  store.Attach(CKeloStorage());
  if (path == nullptr || *path == '\0') return StoreFileOpen::kFailed;
  const CComBSTR widePath(path);
  const HRESULT kind = StgIsStorageFile(widePath);
  const bool missing = kind == STG_E_FILENOTFOUND || kind == STG_E_PATHNOTFOUND;
  if (!missing) {
    if (kind != S_OK) return kind == S_FALSE ? StoreFileOpen::kDamaged : StoreFileOpen::kFailed;
    if (!store.Open(path, mode, false)) return StoreFileOpen::kFailed;
    const CKeloStorage& root = store.GetStorage();
    if (root.IsClass(classId)) return StoreFileOpen::kOpened;
    const bool ours = IsBlankRoot(root) || (isOlderFile != nullptr && HasNoClass(root) && isOlderFile(root));
    if (ours && root.SetClass(classId)) return StoreFileOpen::kOpened;
    store.Attach(CKeloStorage());
    return StoreFileOpen::kForeign;
  }
  if (!store.Open(path, mode, true)) return StoreFileOpen::kFailed;
  if (!store.GetStorage().SetClass(classId)) {
    store.Attach(CKeloStorage());
    return StoreFileOpen::kFailed;
  }
  return StoreFileOpen::kCreated;
}

}  // namespace kelo::engines
