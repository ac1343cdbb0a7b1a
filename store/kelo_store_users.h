// The people side of the user file: the company that runs the system, the
// user list and its users, and the user settings.
#pragma once

#include "store/kelo_store.h"
#include "store/kelo_store_users_indices.h"

namespace kelo::corelib {
class CNotice;
}

namespace kelo::store {

class CKeloStoreGroup;
class CKeloStoreStrongRoom;

class CKeloStoreCompany : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3, NAME = 4, STREET = 5, POST_CODE = 6, CITY = 7, COUNTRY = 8, COMMENTS = 9, EMAIL = 10,
  };

  CKeloStoreCompany() = default;
  explicit CKeloStoreCompany(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  bool Maintain(kelo::corelib::CNotice* notice);
  kelo::corelib::CManagedObjectPtr<CKeloStoreStrongRoom> GetStrongRoom(bool create, bool notify);

  CString GetName() const { return GetPropertyText(NAME); }
  // With code only, the two-letter code in the parentheses ("Germany (DE)"
  // gives "DE"); a text without parentheses gives an empty code.
  CString GetCountry(bool codeOnly) const;
  bool SetReadOnly(bool notify);

  CString GetStreet() const { return GetPropertyText(STREET); }
  bool SetStreet(LPCSTR text, bool notify) { return SetPropertyText(STREET, text, notify); }
  CString GetPostCode() const { return GetPropertyText(POST_CODE); }
  bool SetPostCode(LPCSTR text, bool notify) { return SetPropertyText(POST_CODE, text, notify); }
  CString GetCity() const { return GetPropertyText(CITY); }
  bool SetCity(LPCSTR text, bool notify) { return SetPropertyText(CITY, text, notify); }
  CString GetComments() const { return GetPropertyText(COMMENTS); }
  bool SetComments(LPCSTR text, bool notify) { return SetPropertyText(COMMENTS, text, notify); }
};

class CKeloStoreUser : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3, FIRST_NAME = 4, LAST_NAME = 5, TITLE = 6, POSITION = 7, GROUP = 8,
    MUST_CHANGE_PASSWORD = 9, FAILED_LOGONS = 10, EMAIL = 11,
  };

  CKeloStoreUser() = default;
  explicit CKeloStoreUser(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  bool Maintain(kelo::corelib::CNotice* notice);
  kelo::corelib::CManagedObjectPtr<CKeloStoreStrongRoom> GetStrongRoom(bool create, bool notify);

  CString GetFirstName() const { return GetPropertyText(FIRST_NAME); }
  CString GetLastName() const { return GetPropertyText(LAST_NAME); }
  // "Last, First" with comma, "Last First" without; empty without a last name.
  CString GetFullName(bool comma) const;
  CString GetGroupName() const { return GetPropertyText(GROUP); }
  bool SetGroup(LPCSTR name, bool notify);
  bool SetGroupChoices(const VARIANT& choices, bool notify);
  void NotifyGroup();
  bool MustChangePassword() const { return GetProperty(MUST_CHANGE_PASSWORD).GetValueBool(); }
  bool SetMustChangePassword(bool value, bool notify);
  ULONG GetFailedLogons() const { return GetPropertyNumber(FAILED_LOGONS); }
  bool SetFailedLogons(ULONG count, bool notify);
  bool SetNamesReadOnly(bool notify);
  bool SetNamesGdpr(bool notify);

  // The name the user is indexed under: "Last First", or the one of the
  // two that is set; and its index key. Empty without either name.
  CString GetIndexName() const;
  CString GetIndexKey() const { return kelo::store::UserIndexKey(GetIndexName()); }
  // The index key of the user's group name; empty without a group name.
  CString GetGroupKey() const;
  // The group that the group index of the user's group name points to.
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroup> GetGroup() const;
};

class CKeloStoreUsers : public CKeloStore {
 public:
  CKeloStoreUsers() = default;
  explicit CKeloStoreUsers(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  // The user list's name in an older layout.
  static LPCSTR GetVersionedStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  kelo::corelib::CManagedObjectPtr<CKeloStoreUser> CreateUser(bool notify);
  bool HasUsers() const { return GetCount() > 0; }
  LONG GetCount() const;
  bool Maintain(kelo::corelib::CNotice* notice);

  kelo::corelib::CManagedObjectPtr<CKeloStoreUser> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreUser> GetNext();

 private:
  kelo::corelib::CKeloStorageEnumerator users_;
};

class CKeloStoreUserSettings : public CKeloStore {
 public:
  enum Property : ULONG { CAPTION = 3, PASSWORD_VALID_DAYS = 4, AUTO_LOG_OFF_MINUTES = 5, MIN_PASSWORD_LENGTH = 6 };

  CKeloStoreUserSettings() = default;
  explicit CKeloStoreUserSettings(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  bool Maintain(kelo::corelib::CNotice* notice);
  ULONG GetPasswordValidDays() const { return GetPropertyNumber(PASSWORD_VALID_DAYS); }
  ULONG GetAutoLogOffMinutes() const { return GetPropertyNumber(AUTO_LOG_OFF_MINUTES); }
  ULONG GetMinPasswordLength() const { return GetPropertyNumber(MIN_PASSWORD_LENGTH); }
};

}  // namespace kelo::store
