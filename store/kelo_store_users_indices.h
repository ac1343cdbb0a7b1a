// Name indices of the user file: display names cannot be storage names, so
// a group's name and a user's full name are found through a fixed-length
// key (the name's MD5 digest in the compact coding) that names an entry
// pointing to the group's or user's node.
#pragma once

#include "store/kelo_store.h"

class CVariantSafeArray;

namespace kelo::store {

// The key of a name: the MD5 digest of the name's bytes in the ANSI code
// page (no terminator) in the compact 26-character coding; empty for an
// empty name or when no digest is made.
CString UserIndexKey(const CString& name);

class CKeloStoreGroupIndex : public CKeloStore {
 public:
  enum Property : ULONG { GROUP_STORAGE_NAME = 4, GROUP_NAME = 5 };

  CKeloStoreGroupIndex() = default;
  explicit CKeloStoreGroupIndex(const CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetGroupStorageName() const { return GetPropertyText(GROUP_STORAGE_NAME); }
  bool SetGroupStorageName(LPCSTR name);
  CString GetGroupName() const { return GetPropertyText(GROUP_NAME); }
  bool SetGroupName(LPCSTR name);
};

class CKeloStoreUserIndex : public CKeloStore {
 public:
  enum Property : ULONG { USER_STORAGE_NAME = 4 };

  CKeloStoreUserIndex() = default;
  explicit CKeloStoreUserIndex(const CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetUserStorageName() const { return GetPropertyText(USER_STORAGE_NAME); }
  bool SetUserStorageName(LPCSTR name);
};

class CKeloStoreGroupIndices : public CKeloStore {
 public:
  CKeloStoreGroupIndices() = default;
  explicit CKeloStoreGroupIndices(const CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  LONG GetCount() const;
  CManagedObjectPtr<CKeloStoreGroupIndex> GetFirst();
  CManagedObjectPtr<CKeloStoreGroupIndex> GetNext();
  // The entry of the key; with create a missing one is made (no
  // notification is sent for it).
  CManagedObjectPtr<CKeloStoreGroupIndex> Find(LPCSTR key, bool create, bool notify);
  bool Remove(LPCSTR key);

 private:
  CKeloStorageEnumerator entries_;
};

class CKeloStoreUserIndices : public CKeloStore {
 public:
  CKeloStoreUserIndices() = default;
  explicit CKeloStoreUserIndices(const CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  CManagedObjectPtr<CKeloStoreUserIndex> GetFirst();
  CManagedObjectPtr<CKeloStoreUserIndex> GetNext();
  CManagedObjectPtr<CKeloStoreUserIndex> Find(LPCSTR key, bool create, bool notify);
  bool Remove(LPCSTR key);

 private:
  CKeloStorageEnumerator entries_;
};

class CKeloStoreUsersIndices : public CKeloStore {
 public:
  CKeloStoreUsersIndices() = default;
  explicit CKeloStoreUsersIndices(const CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  CManagedObjectPtr<CKeloStoreGroupIndices> GetGroupIndices(bool create, bool notify);
  CManagedObjectPtr<CKeloStoreUserIndices> GetUserIndices(bool create, bool notify);
  // The unknown-group text first (when the module has one), then every
  // group name in index order, as a one-dimensional BSTR array.
  bool GetGroupChoices(CVariantSafeArray& choices);
};

}  // namespace kelo::store
