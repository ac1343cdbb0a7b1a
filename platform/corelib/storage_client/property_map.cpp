/*
 * Keeps properties by id and walks them with one cursor that GetFirst resets and GetNext moves, so
 * two walks at the same time disturb each other. The title property sits in the map and is also
 * copied aside; the walk skips it by its interface pointer. GetAt numbers the walk's order once
 * and then looks entries up by id.
 */
#include "platform/corelib/storage_client/property_map.h"

namespace kelo::corelib {

namespace {
// Ids 0, 1 and 2 are never handed out.
constexpr ULONG kFirstFreeId = 3;
}  // namespace

void CPropertyMap::Add(const CKeloProperty& property) {
  if (!property.IsValid()) return;
  ULONG id = property.GetId();
  if (id > highest_id_) highest_id_ = id;
  properties_.insert_or_assign(id, property);
  if ((property.GetDisplay() & kelo::storage::spdTitle) != 0) title_ = property;
}

int CPropertyMap::GetCount(bool withoutTitle) const {
  int count = static_cast<int>(properties_.size());
  if (withoutTitle && title_.IsValid()) --count;
  return count;
}

bool CPropertyMap::IsTitle(const CKeloProperty& property) const {
  return title_.IsValid() && property.GetInterface() == title_.GetInterface();
}

CKeloProperty* CPropertyMap::GetFirst() {
  cursor_ = properties_.begin();
  return GetNext();
}

CKeloProperty* CPropertyMap::GetNext() {
  while (cursor_ != properties_.end()) {
    CKeloProperty* property = &cursor_->second;
    // Moved before the return, so the next call goes on after this entry.
    ++cursor_;
    if (!IsTitle(*property)) return property;
  }
  return nullptr;
}

CKeloProperty* CPropertyMap::GetAt(int index) {
  if (index_.empty()) {
    int position = 0;
    for (CKeloProperty* property = GetFirst(); property != nullptr; property = GetNext())
      index_[position++] = property->GetId();
  }
  auto position = index_.find(index);
  if (position == index_.end()) return nullptr;
  auto entry = properties_.find(position->second);
  return entry == properties_.end() ? nullptr : &entry->second;
}

ULONG CPropertyMap::GetFreeId() const {
  if (properties_.empty()) return highest_id_;
  ULONG last = highest_id_ + 1;  // wraps to 0 for the highest possible id
  if (last < kFirstFreeId) return 0xFFFFFFFF;
  // last is one above the highest id added, so it has no entry and ends the search: ids 3, 4 and 7
  // give last = 8 and return 5.
  for (ULONG id = kFirstFreeId; id <= last; ++id) {
    if (properties_.find(id) == properties_.end()) return id;
    if (id == last) break;
  }
  return 0xFFFFFFFF;
}

}  // namespace kelo::corelib
