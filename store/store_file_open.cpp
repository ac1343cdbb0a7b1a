#include "store/store_file_open.h"

#include <map>
#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/com/task_memory.h"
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

// An element that is there but cannot be opened by its name: not one that
// is open elsewhere, or that memory or a lock keeps from opening now.
bool Unreadable(HRESULT opened) {
  return opened == STG_E_INVALIDNAME || opened == STG_E_FILENOTFOUND || opened == STG_E_DOCFILECORRUPT;
}

// The first damage among the root's sections (see the header).
SectionDamage FindSectionDamage(const CKeloStorage& root) {
  CComPtr<IStorage> node;
  IDispatch* face = root.GetDispatch();
  // A root of another maker's storage keeps its sections its own way.
  if (face == nullptr || FAILED(face->QueryInterface(IID_IStorage, reinterpret_cast<void**>(&node))) || !node)
    return {};
  CComPtr<IEnumSTATSTG> elements;
  if (FAILED(node->EnumElements(0, nullptr, 0, &elements)) || !elements) return {SectionDamage::Kind::kUnreadable};
  std::map<CLSID, std::u16string> classes;
  STATSTG element{};
  while (elements->Next(1, &element, nullptr) == S_OK) {
    const std::u16string name = element.pwcsName != nullptr ? element.pwcsName : u"";
    CoTaskMemFree(element.pwcsName);
    constexpr DWORD kLook = STGM_READ | STGM_SHARE_EXCLUSIVE;
    HRESULT opened;
    if (element.type == STGTY_STORAGE) {
      CComPtr<IStorage> section;
      opened = node->OpenStorage(name.c_str(), nullptr, kLook, nullptr, 0, &section);
    } else {
      CComPtr<IStream> stream;
      opened = node->OpenStream(name.c_str(), nullptr, kLook, 0, &stream);
    }
    if (Unreadable(opened)) return {SectionDamage::Kind::kUnreadable, name};
    if (element.type != STGTY_STORAGE || element.clsid == CLSID{}) continue;
    auto [first, added] = classes.emplace(element.clsid, name);
    if (!added) return {SectionDamage::Kind::kClassTwice, name, first->second};
  }
  return {};
}

}  // namespace

StoreFileOpen OpenStoreFile(CKeloStoreFile& store, LPCSTR path, ULONG mode, LPCSTR classId,
                            OlderFileTest isOlderFile, SectionDamage* damage) {
  store.Attach(CKeloStorage());
  if (damage != nullptr) *damage = {};
  if (path == nullptr || *path == '\0') return StoreFileOpen::kFailed;
  const CComBSTR widePath(path);
  const HRESULT kind = StgIsStorageFile(widePath);
  const bool missing = kind == STG_E_FILENOTFOUND || kind == STG_E_PATHNOTFOUND;
  if (!missing) {
    if (kind != S_OK) return kind == S_FALSE ? StoreFileOpen::kDamaged : StoreFileOpen::kFailed;
    if (!store.Open(path, mode, false)) return StoreFileOpen::kFailed;
    const CKeloStorage& root = store.GetStorage();
    const bool marked = root.IsClass(classId);
    const bool ours =
        marked || IsBlankRoot(root) || (isOlderFile != nullptr && HasNoClass(root) && isOlderFile(root));
    if (ours) {
      // Checked before anything is written to it.
      if (SectionDamage found = FindSectionDamage(root); found.kind != SectionDamage::Kind::kNone) {
        store.Attach(CKeloStorage());
        if (damage != nullptr) *damage = std::move(found);
        return StoreFileOpen::kDamaged;
      }
      if (marked || root.SetClass(classId)) return StoreFileOpen::kOpened;
    }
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
