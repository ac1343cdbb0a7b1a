// Default-rights rows of the permission objects, built once per module on
// first use from the cells of each group kind.
#pragma once

#include <initializer_list>
#include <vector>

#include "store/kelo_store_object.h"

namespace kelo::store {

struct RightCell {
  ULONG groupKind;
  ULONG value;
  bool readOnly;
};

// The cells most objects share: kinds 1, 5 and 7 granted read-only, 2 and 6
// refused read-only, 3 granted and changeable, 4 refused and changeable.
RightCell StandardCell(ULONG groupKind);

// For each group kind in order, one row per right in ascending order.
std::vector<KeloDefaultRight> BuildRights(LPCSTR key, std::initializer_list<ULONG> rights,
                                          std::initializer_list<RightCell> cells);
std::vector<KeloDefaultRight> BuildStandardRights(LPCSTR key, std::initializer_list<ULONG> rights,
                                                  std::initializer_list<ULONG> kindOrder);

// The 26-character name of a permission class, from the permission table.
LPCSTR PermissionObjectName(LPCSTR storeClass);

}  // namespace kelo::store

// Defines GetStorageName and InitRights of a permission class whose rows
// the expression after the class builds (once, on first use).
#define KELO_PERMISSION_OBJECT(Class, ...)                                              \
  LPCSTR Class::GetStorageName() {                                                      \
    static const LPCSTR name = PermissionObjectName(#Class);                            \
    return name;                                                                        \
  }                                                                                     \
  bool Class::InitRights(ULONG groupKind) {                                             \
    static const std::vector<KeloDefaultRight> rows = __VA_ARGS__;                      \
    if (!HasNode()) return false;                                                       \
    AddCaption(GetStorageName());                                                       \
    return AddRights(groupKind, rows.data(), static_cast<int>(rows.size()));            \
  }

namespace kelo::store {

// The permission object of that name in the list, opened or made with the
// defaults of the group kind. Classes whose factory the shared permission
// table does not carry yet are made here, so that every list gets all of
// its objects.
kelo::corelib::CManagedObjectPtr<CKeloStoreObject> OpenPermissionObject(CKeloStoreObjects& list, LPCSTR name, ULONG groupKind);

}  // namespace kelo::store
