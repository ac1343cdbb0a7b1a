#include "store/kelo_store_manager.h"

#include "platform/com/same_guid.h"

namespace kelo::store {

using kelo::corelib::CManagedObjectPtr;

namespace {

// The class texts of a table name GUIDs: compared as values.
bool SameClass(LPCSTR a, LPCSTR b) { return a != nullptr && b != nullptr && kelo::com::IsSameGuid(a, b); }

CManagedObjectPtr<CKeloStoreManager>& ModuleManager() {
  static CManagedObjectPtr<CKeloStoreManager> manager;
  return manager;
}

}  // namespace

UINT CKeloStoreManager::FindStringId(LPCSTR classText, LONG id, LONG kind) {
  const KeloStoreManagerEntry* entries = nullptr;
  int count = 0;
  if (!GetTable(&entries, &count) || entries == nullptr) return 0;
  for (int i = 0; i < count; ++i) {
    const KeloStoreManagerEntry& entry = entries[i];
    if (!SameClass(entry.classText, classText)) continue;
    if (entry.id != -1 && entry.id != id) continue;
    if (entry.kind != -1 && entry.kind != kind) continue;
    return entry.stringId;
  }
  return 0;
}

CString CKeloStoreManager::GetString(LPCSTR, LONG, LONG) { return CString(); }

bool CKeloStoreManager::HasEntry(LPCSTR classText, LONG id) {
  const KeloStoreManagerEntry* entries = nullptr;
  int count = 0;
  if (!GetTable(&entries, &count) || entries == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    if (entries[i].id == id && SameClass(entries[i].classText, classText)) return true;
  }
  return false;
}

bool CKeloStoreManager::GetTable(const KeloStoreManagerEntry** entries, int* count) {
  if (entries != nullptr) *entries = nullptr;
  if (count != nullptr) *count = 0;
  return false;
}

bool InstallModuleStoreManager(const CManagedObjectPtr<CKeloStoreManager>& manager) {
  if (manager == nullptr || ModuleManager()) return false;
  ModuleManager() = manager;
  return true;
}

void ReleaseModuleStoreManager() { ModuleManager().Reset(); }

CKeloStoreManager* GetModuleStoreManager() { return ModuleManager().Get(); }

UINT FindModuleStringId(LPCSTR classText, LONG id, LONG kind) {
  CKeloStoreManager* manager = GetModuleStoreManager();
  return manager != nullptr ? manager->FindStringId(classText, id, kind) & 0xFFFF : 0;
}

}  // namespace kelo::store
