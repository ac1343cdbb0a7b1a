// Copying, merging and checking whole storages.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/com/guid_text.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::corelib {

namespace {

// The names of the child storages, in the order the storage reports them.
std::vector<CComBSTR> ChildStorageNames(const CKeloStorage& storage) {
  std::vector<CComBSTR> names;
  CComPtr<kelo::storage::IKeloStorageEnumerator> enumerator = storage.GetStorageEnumerator();
  if (!enumerator) return names;
  CComBSTR name;
  // Only S_OK carries a name; S_FALSE at the end and any failure both finish the loop, and the
  // names gathered so far are returned.
  for (HRESULT hr = enumerator->GetFirst(&name); hr == S_OK; hr = enumerator->GetNext(&name))
    names.push_back(name);
  return names;
}

// True when a class text names no class at all: empty or all zero.
bool IsBlankClass(const CString& classText) {
  // The text {00000000-0000-0000-0000-000000000000} passes, a single other digit makes it a real
  // class, and an empty text never enters the loop.
  for (int i = 0; i < classText.GetLength(); ++i) {
    char c = classText[i];
    if (c != '{' && c != '}' && c != '-' && c != '0') return false;
  }
  return true;
}

}  // namespace

// With asChild the source becomes a new child under its own name, which therefore must not be
// empty; otherwise its content is copied straight into this storage.
bool CKeloStorage::AddCopyOf(const CKeloStorage& source, bool asChild) const {
  if (!IsValid() || !source.IsValid()) return false;
  if (asChild) {
    CString name = source.GetName();
    if (name.IsEmpty()) return false;
    CKeloStorage child = CreateStorage(name.GetString(), kelo::storage::sofNone);
    if (!child.IsValid()) return false;
    CString sourceClass = source.GetClass();
    if (!sourceClass.IsEmpty()) child.SetClass(sourceClass.GetString());
    return SUCCEEDED(child.GetInterface()->Copy(source.GetDispatch()));
  }
  // The class is read before Copy, because afterwards it may be gone. It is put back only when the
  // copy leaves a blank class; a real class that came with the source stays.
  CString formerClass = GetClass();
  if (FAILED(storage_->Copy(source.GetDispatch()))) return false;
  if (IsBlankClass(GetClass())) SetClass(formerClass.GetString());
  return true;
}

// Property values are taken over only between storages of the same name, but children are visited
// even when the names differ. The result reports just that match of names at this level, not the
// outcome of single values or of nested merges.
bool CKeloStorage::Merge(const CKeloStorage& source, bool recurse, bool notify, bool force) const {
  if (!IsValid() || !source.IsValid()) return false;
  bool sameName = GetName() == source.GetName();
  if (sameName) {
    for (ULONG id : source.GetAllPropertyIds()) {
      CKeloProperty from = source.GetProperty(id, kelo::storage::sofNone);
      GetProperty(id, kelo::storage::sofNone).CopyValue(from, notify, force);
    }
  }
  if (recurse) {
    for (const CComBSTR& name : ChildStorageNames(source)) {
      CKeloStorage target = GetStorage(name.m_str, kelo::storage::sofNone);
      // A child that this storage does not have is passed over, so merging never creates storages.
      if (target.IsValid()) target.Merge(source.GetStorage(name.m_str, kelo::storage::sofNone), recurse, notify, force);
    }
  }
  return sameName;
}

// An invalid storage also gives false, but then firstMissingId is left untouched, so a caller that
// needs to tell the cases apart should preset it.
bool CKeloStorage::CheckRequired(ULONG* firstMissingId) const {
  if (!IsValid()) return false;
  // A required property that has neither name nor value is the very case
  // to find, so the ids that carry a ui value are walked as well.
  std::vector<ULONG> ids = GetAllPropertyIds();
  static const std::u16string uiSet =
      kelo::com::GuidToString16(kelo::storage::AttributeFmtid(kelo::storage::Attribute::kUi));
  if (CComPtr<kelo::storage::IKeloPropertyEnumerator> enumerator = GetPropertyEnumerator(uiSet.c_str())) {
    ULONG id = 0;
    // Ids already known are not added twice. New ones go to the end, so the first missing id is
    // searched among the ordinary properties first.
    for (HRESULT hr = enumerator->GetFirst(&id); hr == S_OK; hr = enumerator->GetNext(&id))
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  for (ULONG id : ids) {
    CKeloProperty property = GetProperty(id, kelo::storage::sofNone);
    // The flag is one bit among others in the ui value, hence the mask instead of a comparison.
    if ((property.GetUi() & kelo::storage::spuRequired) != 0 && property.IsEmpty()) {
      if (firstMissingId != nullptr) *firstMissingId = id;
      return false;
    }
  }
  return true;
}

}  // namespace kelo::corelib
