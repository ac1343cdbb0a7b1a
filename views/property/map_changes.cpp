/*
 * Collects changes in two structures that share the interface pointer as key: a map with the
 * merged type and the object's wrapper, and a queue that gives the order. Add fills both and Pop
 * takes from both, so an identity stands in the queue at most once.
 */
#include "views/property/map_changes.h"

#include <algorithm>

#include "platform/contracts/storage_interfaces.h"

namespace kelo::views::property {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_NONE;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

bool CMapChanges::AddStorageChange(const CKeloStorage& storage, LONG type) {
  if (!storage.IsValid()) return false;
  return Add(storage.GetInterface(), type, &storage, nullptr);
}

bool CMapChanges::AddPropertyChange(const CKeloProperty& property, LONG type) {
  if (!property.IsValid()) return false;
  return Add(property.GetInterface(), type, nullptr, &property);
}

bool CMapChanges::Add(IUnknown* identity, LONG type, const CKeloStorage* storage, const CKeloProperty* property) {
  // Taken before the push, so that only the change that ends an empty queue returns true; a second
  // one before the next Pop returns false even when accepted.
  const bool was_empty = queue_.empty();
  auto found = pending_.find(identity);
  bool accepted = false;
  if (found == pending_.end() || found->second.type == STORE_CHANGE_TYPE_NONE ||
      found->second.type == STORE_CHANGE_TYPE_UPDATE) {
    Pending& entry = pending_[identity];
    entry.type = type;
    if (storage) entry.storage = *storage;
    if (property) entry.property = *property;
    accepted = true;
  } else if (found->second.type == STORE_CHANGE_TYPE_INSERT && type == STORE_CHANGE_TYPE_DELETE) {
    found->second.type = STORE_CHANGE_TYPE_DELETE;
    accepted = true;
  }
  // A merged change keeps its first place: reports for A, B and A again are popped as A, then B.
  if (accepted && std::find(queue_.begin(), queue_.end(), identity) == queue_.end()) queue_.push_back(identity);
  return was_empty && !queue_.empty();
}

bool CMapChanges::Pop(LONG& type, CKeloStorage& storage, CKeloProperty& property) {
  type = STORE_CHANGE_TYPE_NONE;
  storage = CKeloStorage();
  property = CKeloProperty();
  if (queue_.empty()) return false;
  IUnknown* identity = queue_.front();
  queue_.pop_front();
  auto found = pending_.find(identity);
  if (found != pending_.end()) {
    type = found->second.type;
    // Moved out before the erase, so that the caller holds the object once the entry is gone.
    storage = std::move(found->second.storage);
    property = std::move(found->second.property);
    pending_.erase(found);
  }
  return true;
}

}  // namespace kelo::views::property
