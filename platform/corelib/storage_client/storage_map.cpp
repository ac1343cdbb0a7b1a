/*
 * Keeps one storage wrapper per name and walks them with a single cursor: GetNext gives null until
 * GetFirst has set it, and a nested walk would move the outer one.
 */
#include "platform/corelib/storage_client/storage_map.h"

namespace kelo::corelib {

void CStorageMap::Add(const CKeloStorage& storage) {
  if (!storage.IsValid()) return;
  CString name = storage.GetName();
  if (name.IsEmpty()) return;
  storages_.insert_or_assign(name, storage);
}

CKeloStorage* CStorageMap::GetFirst() {
  cursor_ = storages_.begin();
  return GetNext();
}

CKeloStorage* CStorageMap::GetNext() {
  if (cursor_ == storages_.end()) return nullptr;
  CKeloStorage* storage = &cursor_->second;
  ++cursor_;
  return storage;
}

}  // namespace kelo::corelib
