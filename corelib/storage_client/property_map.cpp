/*
 * Keeps properties by id, remembers the one shown as title apart, and walks the others. GetFirst
 * and GetNext share one cursor, and GetAt uses them to number the properties, so its first lookup
 * disturbs a walk in progress.
 */
#include "corelib/storage_client/property_map.h"

namespace {
// Ids 0, 1 and 2 are never handed out.
constexpr ULONG kFirstFreeId = 3;
}  // namespace

void CPropertyMap::Add(const CKeloProperty& property) {
  if (!property.IsValid()) return;
  ULONG id = property.GetId();
  if (id > m_highestId) m_highestId = id;
  m_properties.insert_or_assign(id, property);
  // The property stays in the map too, which is why the count subtracts it and the walk skips it.
  // A later title takes the place of an earlier one.
  if ((property.GetDisplay() & spdTitle) != 0) m_title = property;
}

int CPropertyMap::GetCount(bool withoutTitle) const {
  int count = static_cast<int>(m_properties.size());
  if (withoutTitle && m_title.IsValid()) --count;
  return count;
}

bool CPropertyMap::IsTitle(const CKeloProperty& property) const {
  return m_title.IsValid() && property.GetInterface() == m_title.GetInterface();
}

CKeloProperty* CPropertyMap::GetFirst() {
  m_cursor = m_properties.begin();
  return GetNext();
}

CKeloProperty* CPropertyMap::GetNext() {
  while (m_cursor != m_properties.end()) {
    CKeloProperty* property = &m_cursor->second;
    ++m_cursor;
    if (!IsTitle(*property)) return property;
  }
  return nullptr;
}

CKeloProperty* CPropertyMap::GetAt(int index) {
  if (m_index.empty()) {
    int position = 0;
    for (CKeloProperty* property = GetFirst(); property != nullptr; property = GetNext())
      m_index[position++] = property->GetId();
  }
  auto position = m_index.find(index);
  if (position == m_index.end()) return nullptr;
  auto entry = m_properties.find(position->second);
  return entry == m_properties.end() ? nullptr : &entry->second;
}

ULONG CPropertyMap::GetFreeId() const {
  if (m_properties.empty()) return m_highestId;
  ULONG last = m_highestId + 1;  // wraps to 0 for the highest possible id
  if (last < kFirstFreeId) return 0xFFFFFFFF;
  // Finds the lowest gap: with ids 3, 4 and 6, last is 7 and the result is 5.
  for (ULONG id = kFirstFreeId; id <= last; ++id) {
    if (m_properties.find(id) == m_properties.end()) return id;
    // With last at 0xFFFFFFFF the loop condition can never turn false, so this exit bounds the
    // loop.
    if (id == last) break;
  }
  return 0xFFFFFFFF;
}
