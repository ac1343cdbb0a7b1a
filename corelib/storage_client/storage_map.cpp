/*
 * Keeps valid, named storages by name, where a later one replaces its namesake, and walks them
 * with one shared cursor that GetFirst rewinds.
 */
#include "corelib/storage_client/storage_map.h"

void CStorageMap::Add(const CKeloStorage& storage) {
  if (!storage.IsValid()) return;
  CString name = storage.GetName();
  if (name.IsEmpty()) return;
  m_storages.insert_or_assign(name, storage);
}

CKeloStorage* CStorageMap::GetFirst() {
  m_cursor = m_storages.begin();
  return GetNext();
}

CKeloStorage* CStorageMap::GetNext() {
  if (m_cursor == m_storages.end()) return nullptr;
  CKeloStorage* storage = &m_cursor->second;
  ++m_cursor;
  return storage;
}
