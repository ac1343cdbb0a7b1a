// Groups of the user file: the group list, a group with its type, name,
// permissions and password policy, and the two lists of permission objects
// (a group's permissions and the file's audit settings).
#pragma once

#include "store/kelo_store.h"
#include "store/kelo_store_object.h"

namespace kelo::corelib {
class CNotice;
}

namespace kelo::store {

class CKeloStoreGroup;
class CKeloStorePasswordPolicies;

// Group types as the user engine makes them, and the group kinds that key
// the default rights and password-policy values.
enum GroupType : ULONG {
  GROUP_TYPE_NONE = 0,
  GROUP_TYPE_ADMINISTRATORS = 1,
  GROUP_TYPE_OPERATORS = 2,
  GROUP_TYPE_USER_DEFINED = 3,
  GROUP_TYPE_REFUSED = 4,
  GROUP_TYPE_GRANTED = 5,
};

// Types outside 1 to 5 become 0.
ULONG RestrictGroupType(ULONG type);
// 1, 2, 3 stay; 4 gives 6; 5 gives 7; any other 0.
ULONG PermissionGroupKind(ULONG type);
// Audit mode 1 gives 4, 2 gives 5, any other 0.
ULONG AuditGroupKind(ULONG mode);

class CKeloStorePermissions : public CKeloStoreObjects {
 public:
  CKeloStorePermissions() = default;
  explicit CKeloStorePermissions(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Opens or makes every permission object of a group with the rights of
  // the type's group kind; rights already present keep their values.
  bool CreateDefaults(ULONG groupType);
  bool Maintain(kelo::corelib::CNotice* notice, ULONG groupType);
  // The object of that name, opened or made with the kind's defaults.
  kelo::corelib::CManagedObjectPtr<CKeloStoreObject> GetObject(LPCSTR name, ULONG groupKind);
};

class CKeloStoreAudits : public CKeloStoreObjects {
 public:
  CKeloStoreAudits() = default;
  explicit CKeloStoreAudits(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // The mode is written once, when the node is made; later calls keep it.
  bool SetDefaults(ULONG auditMode);
  ULONG GetMode() const { return GetPropertyNumber(4); }
  bool Maintain(kelo::corelib::CNotice* notice, ULONG auditMode);
  kelo::corelib::CManagedObjectPtr<CKeloStoreObject> GetObject(LPCSTR name, ULONG groupKind);
};

class CKeloStoreGroup : public CKeloStore {
 public:
  enum Property : ULONG { CAPTION = 3, NAME = 4, TYPE = 5 };

  CKeloStoreGroup() = default;
  explicit CKeloStoreGroup(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults(ULONG groupType);
  bool Maintain(kelo::corelib::CNotice* notice);

  CString GetGroupName() const { return GetPropertyText(NAME); }
  bool SetGroupName(LPCSTR name, bool notify) { return SetPropertyText(NAME, name, notify); }
  ULONG GetType() const { return GetPropertyNumber(TYPE); }

  kelo::corelib::CManagedObjectPtr<CKeloStorePermissions> GetPermissions(bool create, bool notify, ULONG groupType);
  kelo::corelib::CManagedObjectPtr<CKeloStorePermissions> CreatePermissions(ULONG groupType);
  kelo::corelib::CManagedObjectPtr<CKeloStorePasswordPolicies> GetPasswordPolicies(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStorePasswordPolicies> CreatePasswordPolicies();
};

class CKeloStoreGroups : public CKeloStore {
 public:
  CKeloStoreGroups() = default;
  explicit CKeloStoreGroups(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroup> CreateGroup(ULONG groupType, bool notify);
  bool HasGroups() const { return GetCount() > 0; }
  LONG GetCount() const;
  // The child of that storage name, whatever its class (a child of another
  // class gives an empty group).
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroup> GetGroup(LPCSTR name) const;
  bool Maintain(kelo::corelib::CNotice* notice);

  kelo::corelib::CManagedObjectPtr<CKeloStoreGroup> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroup> GetNext();

 private:
  kelo::corelib::CKeloStorageEnumerator groups_;
};

}  // namespace kelo::store
