// Name indices of the user file: display names cannot be storage names, so
// a group's name and a user's full name are found through a fixed-length
// key (the name's MD5 digest in the compact coding) that names an entry
// pointing to the group's or user's node.
#pragma once

#include <vector>

#include "store/kelo_store.h"

namespace kelo::corelib {
class CVariantSafeArray;
}  // namespace kelo::corelib

namespace kelo::store {

// The key of a name: the MD5 digest of the name's bytes in the ANSI code
// page (no terminator), as a single-byte installation has them
// (SingleByteFormOf), in the compact 26-character coding; empty for an
// empty name or when no digest is made.
CString UserIndexKey(const CString& name);

// Every key a name may be filed under: first UserIndexKey, then the key of
// its ANSI bytes as they are, then its keys in the pages of the Windows
// installations whose files this one reads (1252, 1250, 1251, 1253), each
// where the name has an exact byte form in that page and the key differs
// from those before. A file made under another page keeps its keys. Two
// names may share their bytes in two pages ("£" in 1252, "Ł" in 1250), so
// an entry found by a key that needs the check counts only when it names
// the same name; in a single-byte ANSI page the first key is the name's
// own bytes and needs none, as before files of other pages were read.
struct UserIndexKeyChoice {
  CString key;
  bool needs_name_check = true;
};
std::vector<UserIndexKeyChoice> UserIndexKeys(const CString& name);

class CKeloStoreGroupIndex : public CKeloStore {
 public:
  enum Property : ULONG { GROUP_STORAGE_NAME = 4, GROUP_NAME = 5 };

  CKeloStoreGroupIndex() = default;
  explicit CKeloStoreGroupIndex(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetGroupStorageName() const { return GetPropertyText(GROUP_STORAGE_NAME); }
  bool SetGroupStorageName(LPCSTR name);
  CString GetGroupName() const { return GetPropertyText(GROUP_NAME); }
  bool SetGroupName(LPCSTR name);
};

class CKeloStoreUserIndex : public CKeloStore {
 public:
  enum Property : ULONG { USER_STORAGE_NAME = 4 };

  CKeloStoreUserIndex() = default;
  explicit CKeloStoreUserIndex(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetUserStorageName() const { return GetPropertyText(USER_STORAGE_NAME); }
  bool SetUserStorageName(LPCSTR name);
};

class CKeloStoreGroupIndices : public CKeloStore {
 public:
  CKeloStoreGroupIndices() = default;
  explicit CKeloStoreGroupIndices(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  LONG GetCount() const;
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroupIndex> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroupIndex> GetNext();
  // The entry of the key; with create a missing one is made (no
  // notification is sent for it).
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroupIndex> Find(LPCSTR key, bool create, bool notify);
  // The entry of a group name under any of its keys (UserIndexKeys).
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroupIndex> FindName(const CString& name);
  bool Remove(LPCSTR key);

 private:
  kelo::corelib::CKeloStorageEnumerator entries_;
};

class CKeloStoreUserIndices : public CKeloStore {
 public:
  CKeloStoreUserIndices() = default;
  explicit CKeloStoreUserIndices(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserIndex> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserIndex> GetNext();
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserIndex> Find(LPCSTR key, bool create, bool notify);
  // The entry of a user's full name under any of its keys (UserIndexKeys);
  // `users` is the user list whose nodes the entries name.
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserIndex> FindName(const CString& name,
                                                                 const kelo::corelib::CKeloStorage& users);
  bool Remove(LPCSTR key);

 private:
  kelo::corelib::CKeloStorageEnumerator entries_;
};

class CKeloStoreUsersIndices : public CKeloStore {
 public:
  CKeloStoreUsersIndices() = default;
  explicit CKeloStoreUsersIndices(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroupIndices> GetGroupIndices(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserIndices> GetUserIndices(bool create, bool notify);
  // The unknown-group text first (when the module has one), then every
  // group name in index order, as a one-dimensional BSTR array.
  bool GetGroupChoices(kelo::corelib::CVariantSafeArray& choices);
};

}  // namespace kelo::store
