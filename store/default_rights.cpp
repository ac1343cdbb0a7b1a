#include "store/default_rights.h"

#include <cstring>

#include "store/kelo_store_links.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_object_users.h"
#include "store/list_helpers.h"

namespace kelo::store {

RightCell StandardCell(ULONG groupKind) {
  switch (groupKind) {
    case 1: case 5: case 7: return {groupKind, 1, true};
    case 2: case 6: return {groupKind, 0, true};
    case 3: return {groupKind, 1, false};
    default: return {groupKind, 0, false};
  }
}

std::vector<KeloDefaultRight> BuildRights(LPCSTR key, std::initializer_list<ULONG> rights,
                                          std::initializer_list<RightCell> cells) {
  std::vector<KeloDefaultRight> rows;
  for (const RightCell& cell : cells) {
    for (ULONG right : rights) rows.push_back({cell.groupKind, right, cell.value, cell.readOnly ? 1u : 0u, key});
  }
  return rows;
}

std::vector<KeloDefaultRight> BuildStandardRights(LPCSTR key, std::initializer_list<ULONG> rights,
                                                  std::initializer_list<ULONG> kindOrder) {
  std::vector<KeloDefaultRight> rows;
  for (ULONG kind : kindOrder) {
    const RightCell cell = StandardCell(kind);
    for (ULONG right : rights) rows.push_back({kind, right, cell.value, cell.readOnly ? 1u : 0u, key});
  }
  return rows;
}

LPCSTR PermissionObjectName(LPCSTR storeClass) {
  for (const PermissionObjectClass& entry : PermissionObjectClasses()) {
    if (std::strcmp(entry.storeClass, storeClass) == 0) return entry.storageName;
  }
  return nullptr;
}

namespace {

template <class T>
CKeloStoreObject* Make(const CKeloStorage& storage) {
  return new T(storage);
}

struct LocalFactory {
  LPCSTR storeClass;
  PermissionObjectFactory make;
};

// clang-format off
constexpr LocalFactory kFactories[] = {
    {"CKeloStoreObjectRecord", &Make<CKeloStoreObjectRecord>},
    {"CKeloStoreObjectDevice", &Make<CKeloStoreObjectDevice>},
    {"CKeloStoreObjectAudit", &Make<CKeloStoreObjectAudit>},
    {"CKeloStoreObjectGroup", &Make<CKeloStoreObjectGroup>},
    {"CKeloStoreObjectUser", &Make<CKeloStoreObjectUser>},
    {"CKeloStoreObjectCompany", &Make<CKeloStoreObjectCompany>},
    {"CKeloStoreObjectApplication", &Make<CKeloStoreObjectApplication>},
    {"CKeloStoreObjectSettings", &Make<CKeloStoreObjectSettings>},
    {"CKeloStoreObjectUserSettings", &Make<CKeloStoreObjectUserSettings>},
    {"CKeloStoreObjectSecurity", &Make<CKeloStoreObjectSecurity>},
    {"CKeloStoreObjectLink", &Make<CKeloStoreObjectLink>},
    {"CKeloStoreObjectLabel", &Make<CKeloStoreObjectLabel>},
};
// clang-format on

PermissionObjectFactory FactoryOf(LPCSTR name) {
  for (const PermissionObjectClass& entry : PermissionObjectClasses()) {
    if (std::strcmp(entry.storageName, name) != 0) continue;
    if (entry.make != nullptr) return entry.make;
    for (const LocalFactory& local : kFactories) {
      if (std::strcmp(local.storeClass, entry.storeClass) == 0) return local.make;
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

CManagedObjectPtr<CKeloStoreObject> OpenPermissionObject(CKeloStoreObjects& list, LPCSTR name, ULONG groupKind) {
  if (name == nullptr || *name == '\0' || !list.HasNode()) return nullptr;
  if (CManagedObjectPtr<CKeloStoreObject> object = list.GetObject(name, groupKind)) return object;
  const PermissionObjectFactory make = FactoryOf(name);
  if (make == nullptr) return nullptr;
  const CKeloStorage& storage = list.GetStorage();
  CKeloStorage child = storage.GetStorage(name, sofNone);
  if (!child.IsValid()) child = CreateChildOfClass(storage, name, CKeloStoreObject::GetClassId());
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreObject> object(make(child));
  object->InitRights(groupKind);
  return object;
}

}  // namespace kelo::store
