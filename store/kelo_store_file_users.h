// The user file: company, users, groups, audit settings, user settings,
// surveillance period, name indices, transfer records, backups and the
// product data.
#pragma once

#include "store/kelo_store_file.h"

namespace kelo::corelib {
class CNotice;
}

namespace kelo::store {

class CKeloStoreAudits;
class CKeloStoreBackups;
class CKeloStoreCompany;
class CKeloStoreGroups;
class CKeloStoreProduct;
class CKeloStoreSurveillance;
class CKeloStoreTransfers;
class CKeloStoreUsers;
class CKeloStoreUserSettings;
class CKeloStoreUsersIndices;

class CKeloStoreFileUsers : public CKeloStoreFile {
 public:
  CKeloStoreFileUsers() = default;
  explicit CKeloStoreFileUsers(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // A new file gets the user-file class, whether made in memory or at a path.
  bool InitNewFile() override;
  // As CKeloStoreFile::Open, but a file of another class (a record file, a
  // document of some other kind) is refused and left as it is; a file
  // without a class is an older user file and is accepted.
  bool Open(LPCSTR path, ULONG mode, bool createIfMissing);

  kelo::corelib::CManagedObjectPtr<CKeloStoreCompany> GetCompany(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreUsers> GetUsers(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreGroups> GetGroups(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreUsersIndices> GetUsersIndices(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserSettings> GetUserSettings(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreSurveillance> GetSurveillance(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreTransfers> GetTransfers(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreBackups> GetBackups(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreProduct> GetProduct(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreAudits> GetAudits(bool create, bool notify, ULONG auditMode);

  ULONG GetValue4() const { return GetPropertyNumber(4); }
  bool SetValue4(ULONG value, bool notify) { return SetPropertyNumber(4, value, notify); }

  // Gives a root without a class the user-file class and re-applies the
  // defaults of every section the module's store manager describes; false
  // when any of them fails.
  bool Maintain(kelo::corelib::CNotice* notice) { return Maintain(notice, 0); }
  bool Maintain(kelo::corelib::CNotice* notice, ULONG auditMode);
};

}  // namespace kelo::store
