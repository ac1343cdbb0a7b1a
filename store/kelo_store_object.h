// Permission objects: children of a permission list, named by a fixed
// compact GUID name that selects their class, whose properties are rights
// (enumerations: 0 no, 1 yes) under a caption in property 3.
#pragma once

#include <span>

#include "store/kelo_store.h"

namespace kelo::store {

// One row of a default-rights table.
struct KeloDefaultRight {
  ULONG groupKind;
  ULONG right;      // property id
  ULONG value;
  ULONG readOnly;   // bit 0
  LPCSTR key;       // the object's name, under which the manager holds the texts
};

class CKeloStoreObject : public CKeloStore {
 public:
  CKeloStoreObject() = default;
  explicit CKeloStoreObject(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Writes the defaults of a group kind; each permission class has its own.
  virtual bool InitRights(ULONG groupKind);

  bool AddRight(ULONG id, UINT nameId, UINT formatId, ULONG value, bool readOnly);
  bool AddRights(ULONG groupKind, const KeloDefaultRight* table, int count);
  ULONG GetRight(ULONG id) const { return GetPropertyNumber(id); }
  CString GetRightName(ULONG id) const { return GetPropertyName(id); }
  bool GetFirstRight(ULONG* id, ULONG* value);
  bool GetNextRight(ULONG* id, ULONG* value);

 protected:
  // Creates (or opens) the caption 3 with the manager's caption for the key.
  bool AddCaption(LPCSTR key);

 private:
  bool NextRight(kelo::corelib::CKeloProperty property, ULONG* id, ULONG* value);

  kelo::corelib::CKeloPropertyEnumerator rights_;
};

class CKeloStoreObjectRecord : public CKeloStoreObject {
 public:
  enum Right : ULONG { CAPTION = 3, ADD = 4, VALIDATE = 5, STOP_RECORDING = 6 };

  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();

  bool InitRights(ULONG groupKind) override;
};

// A permission list: the node whose children are permission objects.
class CKeloStoreObjects : public CKeloStore {
 public:
  CKeloStoreObjects() = default;
  explicit CKeloStoreObjects(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  // The object of that name, created when missing, with the defaults of
  // the group kind; an empty pointer for a name of no permission class.
  kelo::corelib::CManagedObjectPtr<CKeloStoreObject> GetObject(LPCSTR name, ULONG groupKind);

  kelo::corelib::CManagedObjectPtr<CKeloStoreObject> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreObject> GetNext();

 private:
  kelo::corelib::CManagedObjectPtr<CKeloStoreObject> Wrap(const kelo::corelib::CKeloStorage& child);

  kelo::corelib::CKeloStorageEnumerator objects_;
};

using PermissionObjectFactory = kelo::corelib::CManagedObjectPtr<CKeloStoreObject> (*)(const kelo::corelib::CKeloStorage& storage);

struct PermissionObjectClass {
  LPCSTR storageName;
  LPCSTR storeClass;
  PermissionObjectFactory make;  // null until its class joins the store model
};

// The permission classes, in the order in which a name is tested.
std::span<const PermissionObjectClass> PermissionObjectClasses();

}  // namespace kelo::store
