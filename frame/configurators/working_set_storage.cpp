#include "frame/configurators/working_set_storage.h"

#include <set>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "store/kelo_store.h"

namespace kelo::configurators {

using kelo::store::CKeloStore;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

std::vector<CKeloStorage> ChildrenOf(const CKeloStorage& storage) {
  std::vector<CKeloStorage> children;
  CKeloStorageEnumerator enumerator(storage.GetStorageEnumerator());
  for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext())
    children.push_back(child);
  return children;
}

CKeloStorage StorageOf(const CKeloStore* store) { return store ? store->GetStorage() : CKeloStorage(); }

}  // namespace

bool RestoreState(const CKeloStorage& storage, const CKeloStorage& state) {
  if (!storage.IsValid() || !state.IsValid()) return false;
  bool restored = storage.Merge(state, true, true, true);
  std::set<CString> kept;
  for (const CKeloStorage& child : ChildrenOf(state)) {
    kept.insert(child.GetName());
    const CKeloStorage now = storage.GetStorage(child.GetName().GetString(), sofNoCreate);
    if (!now.IsValid()) restored = storage.AddCopyOf(child, true) && restored;
  }
  for (const CKeloStorage& child : ChildrenOf(storage))
    if (kept.count(child.GetName()) == 0) restored = storage.RemoveStorage(child) && restored;
  return restored;
}

CWorkingSetStorage::CWorkingSetStorage(const CKeloStorage& storage, int options)
    : CWorkingSetStorage(storage, nullptr, options) {}

CWorkingSetStorage::CWorkingSetStorage(const CKeloStorage& storage, CManagedObjectPtr<CAuditor> auditor, int options)
    : CWorkingSet(std::move(auditor)), storage_(storage), options_(options) {
  // A failed snapshot leaves none; the commit then audits against no state.
  static_cast<void>(TakeSnapshot());
}

CWorkingSetStorage::CWorkingSetStorage(const CKeloStore* store, int options)
    : CWorkingSetStorage(StorageOf(store), nullptr, options) {}

CWorkingSetStorage::CWorkingSetStorage(const CKeloStore* store, CManagedObjectPtr<CAuditor> auditor, int options)
    : CWorkingSetStorage(StorageOf(store), std::move(auditor), options) {}

bool CWorkingSetStorage::TakeSnapshot() {
  snapshot_ = CKeloStorage();
  snapshot_holder_ = CKeloStorage();
  if ((options_ & kNoSnapshot) != 0) return true;
  if (!storage_.IsValid()) return false;
  snapshot_holder_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!snapshot_holder_.IsValid() || !snapshot_holder_.AddCopyOf(storage_, true)) return false;
  snapshot_ = snapshot_holder_.GetStorage(storage_.GetName().GetString(), sofNoCreate);
  return snapshot_.IsValid();
}

bool CWorkingSetStorage::Attach(const CKeloStorage& storage) {
  storage_ = storage;
  return TakeSnapshot();
}

bool CWorkingSetStorage::AttachStore(const CKeloStore* store) { return store && Attach(store->GetStorage()); }

bool CWorkingSetStorage::Commit() {
  if (!storage_.IsValid()) return false;
  // The trail refusing the entry does not stop the commit.
  static_cast<void>(Audit(storage_, snapshot_));
  if (!CommitStorage()) return false;
  return TakeSnapshot();
}

bool CWorkingSetStorage::Discard() {
  if (!snapshot_.IsValid()) return true;
  return RestoreState(storage_, snapshot_);
}

void CWorkingSetStorage::GetChanges(CCollectionChanges& changes) {
  changes.Clear();
  if (GetAuditor()) CAuditor::CollectChanges(storage_, snapshot_, changes, 0);
}

}  // namespace kelo::configurators
