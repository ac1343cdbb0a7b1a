/*
 * Keeps both states of a container beside the list of its child names, walks that list with a
 * single cursor, and opens a child's storage only when asked.
 */
#include "frame/configurators/collection_changes.h"

namespace kelo::configurators {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

void CCollectionChanges::Clear() {
  entries_.clear();
  cursor_ = 0;
  old_ = CKeloStorage();
  new_ = CKeloStorage();
}

const CCollectionChanges::Entry* CCollectionChanges::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

const CCollectionChanges::Entry* CCollectionChanges::GetNext() {
  // Past the last entry the cursor stays put, so further calls return null until GetFirst or Clear
  // rewinds it.
  if (cursor_ >= entries_.size()) return nullptr;
  return &entries_[cursor_++];
}

CKeloStorage CCollectionChanges::GetStorage(const Entry* entry, bool prefer_new) const {
  if (entry == nullptr) return CKeloStorage();
  const CKeloStorage* from = nullptr;
  switch (entry->change) {
    case kAdded: from = &new_; break;
    case kRemoved: from = &old_; break;
    // Only here does prefer_new matter; added and removed children exist in one state.
    case kInBoth: from = prefer_new ? &new_ : &old_; break;
    default: return CKeloStorage();
  }
  if (!from->IsValid()) return CKeloStorage();
  return from->GetStorage(entry->name.GetString(), sofNoCreate);
}

CKeloStorage CCollectionChanges::GetStorageAt(std::size_t index, bool prefer_new) const {
  return index < entries_.size() ? GetStorage(&entries_[index], prefer_new) : CKeloStorage();
}

}  // namespace kelo::configurators
