#include "store/kelo_store_groups.h"

#include "store/default_rights.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_password.h"
#include "store/list_helpers.h"
#include "store/store_attributes.h"

namespace kelo::store {

using kelo::corelib::CNotice;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcEdit;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::spfReadOnly;
using kelo::storage::sptText;
using kelo::storage::spuRequired;
using kelo::storage::spuValidate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kGroupsClass[] = "{5C1CB679-4A68-49DB-A734-7B8D1E5CAE53}";
constexpr char kGroupClass[] = "{663DE7A9-D47C-474D-B655-D28BD4EFA4E2}";
constexpr char kPermissionsClass[] = "{3857922D-E899-460C-BCD8-31D2773BD954}";
constexpr char kAuditsClass[] = "{E646F2DD-F8D8-47AE-9BEB-F1651C417280}";

constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;
constexpr ULONG kValueDisplay = spdRecord | spdPrint | spdUser;

// The permission objects of a group and of the audit settings, in the order
// in which they are made.
constexpr LPCSTR kPermissionObjects[] = {
    "CKeloStoreObjectRecord",  "CKeloStoreObjectDevice",   "CKeloStoreObjectAudit",
    "CKeloStoreObjectGroup",   "CKeloStoreObjectUser",     "CKeloStoreObjectCompany",
    "CKeloStoreObjectSettings", "CKeloStoreObjectUserSettings", "CKeloStoreObjectSecurity",
    "CKeloStoreObjectLink",    "CKeloStoreObjectLabel",
};
constexpr LPCSTR kAuditObjects[] = {
    "CKeloStoreObjectRecord",   "CKeloStoreObjectDevice",       "CKeloStoreObjectAudit",
    "CKeloStoreObjectGroup",    "CKeloStoreObjectUser",         "CKeloStoreObjectCompany",
    "CKeloStoreObjectApplication", "CKeloStoreObjectSettings", "CKeloStoreObjectUserSettings",
    "CKeloStoreObjectSecurity", "CKeloStoreObjectLink",         "CKeloStoreObjectLabel",
};

template <std::size_t N>
void MakeObjects(CKeloStoreObjects& list, const LPCSTR (&classes)[N], ULONG groupKind) {
  for (LPCSTR storeClass : classes) OpenPermissionObject(list, PermissionObjectName(storeClass), groupKind);
}

}  // namespace

ULONG RestrictGroupType(ULONG type) { return type >= 1 && type <= 5 ? type : 0; }

ULONG PermissionGroupKind(ULONG type) {
  switch (type) {
    case 1: case 2: case 3: return type;
    case 4: return 6;
    case 5: return 7;
    default: return 0;
  }
}

ULONG AuditGroupKind(ULONG mode) {
  switch (mode) {
    case 1: return 4;
    case 2: return 5;
    default: return 0;
  }
}

// Permissions.

CKeloStorePermissions::CKeloStorePermissions(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStorePermissions::GetClassId() { return kPermissionsClass; }
LPCSTR CKeloStorePermissions::GetStorageName() { return "Permissions"; }

bool CKeloStorePermissions::CreateDefaults(ULONG groupType) {
  if (!HasNode()) return false;
  SetCaption(storage_, 3, kPermissionsClass, kCaptionDisplay);
  MakeObjects(*this, kPermissionObjects, PermissionGroupKind(groupType));
  return true;
}

bool CKeloStorePermissions::Maintain(CNotice*, ULONG groupType) {
  if (ManagerDescribes(kPermissionsClass, 3)) CreateDefaults(groupType);
  return true;
}

// Audit settings.

CKeloStoreAudits::CKeloStoreAudits(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreAudits::GetClassId() { return kAuditsClass; }
LPCSTR CKeloStoreAudits::GetStorageName() { return "Audits"; }

bool CKeloStoreAudits::SetDefaults(ULONG auditMode) {
  if (GetModuleStoreManager() == nullptr || !HasNode()) return false;
  SetCaption(storage_, 3, kAuditsClass, spdTitle);
  CKeloProperty mode = storage_.CreateProperty(4, sofNone);
  if (mode.IsValid()) mode.SetValueULong(auditMode, false, false);
  MakeObjects(*this, kAuditObjects, AuditGroupKind(auditMode));
  return true;
}

bool CKeloStoreAudits::Maintain(CNotice*, ULONG auditMode) {
  if (ManagerDescribes(kAuditsClass, 3)) SetDefaults(auditMode);
  return true;
}

// Group.

CKeloStoreGroup::CKeloStoreGroup(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreGroup::GetClassId() { return kGroupClass; }

bool CKeloStoreGroup::SetDefaults(ULONG groupType) {
  if (!HasNode()) return false;
  SetCaption(storage_, CAPTION, kGroupClass, kCaptionDisplay);
  CKeloProperty type = storage_.CreateProperty(TYPE, sofNone);
  if (type.IsValid()) type.SetValueULong(groupType, false, true);
  CKeloProperty name = NamedProperty(storage_, kGroupClass, NAME);
  SetLook(name, kValueDisplay, spcEdit, sptText, spuRequired | spuValidate);
  if (groupType == GROUP_TYPE_ADMINISTRATORS || groupType == GROUP_TYPE_OPERATORS) name.SetFlags(spfReadOnly);
  CreatePermissions(RestrictGroupType(groupType));
  CreatePasswordPolicies();
  return true;
}

bool CKeloStoreGroup::Maintain(CNotice*) {
  if (ManagerDescribes(kGroupClass, CAPTION)) SetDefaults(GetType());
  return true;
}

CManagedObjectPtr<CKeloStorePermissions> CKeloStoreGroup::GetPermissions(bool create, bool notify, ULONG groupType) {
  const bool existed = OpenChildStorage(kPermissionsClass, nullptr, false, false).IsValid();
  CManagedObjectPtr<CKeloStorePermissions> permissions = GetChildStore<CKeloStorePermissions>(create, notify);
  if (permissions && !existed) permissions->CreateDefaults(groupType);
  return permissions;
}

CManagedObjectPtr<CKeloStorePermissions> CKeloStoreGroup::CreatePermissions(ULONG groupType) {
  CManagedObjectPtr<CKeloStorePermissions> permissions = GetChildStore<CKeloStorePermissions>(true, false);
  if (permissions) permissions->CreateDefaults(groupType);
  return permissions;
}

CManagedObjectPtr<CKeloStorePasswordPolicies> CKeloStoreGroup::GetPasswordPolicies(bool create, bool) {
  CManagedObjectPtr<CKeloStorePasswordPolicies> policies = GetChildStore<CKeloStorePasswordPolicies>(false, false);
  if (!policies && create) return CreatePasswordPolicies();
  return policies;
}

CManagedObjectPtr<CKeloStorePasswordPolicies> CKeloStoreGroup::CreatePasswordPolicies() {
  CManagedObjectPtr<CKeloStorePasswordPolicies> policies = GetChildStore<CKeloStorePasswordPolicies>(true, false);
  if (policies) policies->SetDefaults(RestrictGroupType(GetType()));
  return policies;
}

// Group list.

CKeloStoreGroups::CKeloStoreGroups(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreGroups::GetClassId() { return kGroupsClass; }
LPCSTR CKeloStoreGroups::GetStorageName() { return "Groups"; }

bool CKeloStoreGroups::SetDefaults() { return SetCaption(storage_, 3, kGroupsClass, spdTitle); }

CManagedObjectPtr<CKeloStoreGroup> CKeloStoreGroups::CreateGroup(ULONG groupType, bool notify) {
  if (!HasNode()) return nullptr;
  CKeloStorage child = storage_.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  if (!child.SetClass(kGroupClass)) {
    storage_.RemoveStorage(child);
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  CManagedObjectPtr<CKeloStoreGroup> group = MakeManaged<CKeloStoreGroup>(child);
  group->SetDefaults(groupType);
  return group;
}

LONG CKeloStoreGroups::GetCount() const { return HasNode() ? CountChildren(storage_) : 0; }

CManagedObjectPtr<CKeloStoreGroup> CKeloStoreGroups::GetGroup(LPCSTR name) const {
  if (name == nullptr || *name == '\0' || !HasNode()) return nullptr;
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreGroup>(child);
}

bool CKeloStoreGroups::Maintain(CNotice* notice) {
  if (!ManagerDescribes(kGroupsClass, 3) || !SetDefaults()) return true;
  for (CManagedObjectPtr<CKeloStoreGroup> group = GetFirst(); group; group = GetNext()) group->Maintain(notice);
  return true;
}

CManagedObjectPtr<CKeloStoreGroup> CKeloStoreGroups::GetFirst() {
  if (!HasNode()) return nullptr;
  groups_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  CKeloStorage child = groups_.GetFirst();
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreGroup>(child);
}

CManagedObjectPtr<CKeloStoreGroup> CKeloStoreGroups::GetNext() {
  if (!HasNode()) return nullptr;
  CKeloStorage child = groups_.GetNext();
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreGroup>(child);
}

CManagedObjectPtr<CKeloStoreObject> CKeloStorePermissions::GetObject(LPCSTR name, ULONG groupKind) {
  return OpenPermissionObject(*this, name, groupKind);
}

CManagedObjectPtr<CKeloStoreObject> CKeloStoreAudits::GetObject(LPCSTR name, ULONG groupKind) {
  return OpenPermissionObject(*this, name, groupKind);
}

}  // namespace kelo::store
