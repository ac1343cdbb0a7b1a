/*
 * Pairs group kinds with rights to make rows of default rights, and looks up permission objects by
 * store class or by name.
 */
#include "store/default_rights.h"

#include <cstring>


namespace kelo::store {

using kelo::corelib::CManagedObjectPtr;

// Kind 6, for instance, gives value 0 marked read-only; a kind without its own case, such as 4,
// gives 0 left changeable.
RightCell StandardCell(ULONG groupKind) {
  switch (groupKind) {
    case 1: case 5: case 7: return {groupKind, 1, true};
    case 2: case 6: return {groupKind, 0, true};
    case 3: return {groupKind, 1, false};
    default: return {groupKind, 0, false};
  }
}

// Rows come cell by cell: two cells and three rights give six rows, the first three for the first
// cell.
std::vector<KeloDefaultRight> BuildRights(LPCSTR key, std::initializer_list<ULONG> rights,
                                          std::initializer_list<RightCell> cells) {
  std::vector<KeloDefaultRight> rows;
  for (const RightCell& cell : cells) {
    for (ULONG right : rights) rows.push_back({cell.groupKind, right, cell.value, cell.readOnly ? 1u : 0u, key});
  }
  return rows;
}

// kindOrder decides both which kinds get rows and in what order.
std::vector<KeloDefaultRight> BuildStandardRights(LPCSTR key, std::initializer_list<ULONG> rights,
                                                  std::initializer_list<ULONG> kindOrder) {
  std::vector<KeloDefaultRight> rows;
  for (ULONG kind : kindOrder) {
    const RightCell cell = StandardCell(kind);
    for (ULONG right : rights) rows.push_back({kind, right, cell.value, cell.readOnly ? 1u : 0u, key});
  }
  return rows;
}

// The match is exact, case included, and null means that no entry has this class.
LPCSTR PermissionObjectName(LPCSTR storeClass) {
  for (const PermissionObjectClass& entry : PermissionObjectClasses()) {
    if (std::strcmp(entry.storeClass, storeClass) == 0) return entry.storageName;
  }
  return nullptr;
}

CManagedObjectPtr<CKeloStoreObject> OpenPermissionObject(CKeloStoreObjects& list, LPCSTR name, ULONG groupKind) {
  return list.GetObject(name, groupKind);
}

}  // namespace kelo::store
