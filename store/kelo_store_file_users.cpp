#include "store/kelo_store_file_users.h"

#include "store/kelo_store_backups.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_product.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users.h"
#include "store/kelo_store_users_indices.h"

namespace kelo::store {

using kelo::corelib::CNotice;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr char kUserFileClass[] = "{6425CB5A-A291-4700-A3F2-41F139075912}";
constexpr char kNullClass[] = "{00000000-0000-0000-0000-000000000000}";

}  // namespace

CKeloStoreFileUsers::CKeloStoreFileUsers(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreFileUsers::GetClassId() { return kUserFileClass; }

bool CKeloStoreFileUsers::InitNewFile() { return storage_.SetClass(kUserFileClass); }

bool CKeloStoreFileUsers::Open(LPCSTR path, ULONG mode, bool createIfMissing) {
  if (!CKeloStoreFile::Open(path, mode, createIfMissing)) return false;
  if (storage_.IsClass(kUserFileClass) || storage_.IsClass(kNullClass)) return true;
  // Released without a commit: nothing of the foreign file changes.
  Attach(CKeloStorage());
  return false;
}

#define KELO_USER_FILE_CHILD(Name, Class)                                             \
  CManagedObjectPtr<Class> CKeloStoreFileUsers::Get##Name(bool create, bool notify) { \
    return OpenChildStore<Class>(create, notify);                                     \
  }

KELO_USER_FILE_CHILD(Company, CKeloStoreCompany)
KELO_USER_FILE_CHILD(Users, CKeloStoreUsers)
KELO_USER_FILE_CHILD(Groups, CKeloStoreGroups)
KELO_USER_FILE_CHILD(UsersIndices, CKeloStoreUsersIndices)
KELO_USER_FILE_CHILD(UserSettings, CKeloStoreUserSettings)
KELO_USER_FILE_CHILD(Surveillance, CKeloStoreSurveillance)
KELO_USER_FILE_CHILD(Transfers, CKeloStoreTransfers)
KELO_USER_FILE_CHILD(Backups, CKeloStoreBackups)
KELO_USER_FILE_CHILD(Product, CKeloStoreProduct)

#undef KELO_USER_FILE_CHILD

CManagedObjectPtr<CKeloStoreAudits> CKeloStoreFileUsers::GetAudits(bool create, bool notify, ULONG auditMode) {
  const bool existed = OpenChildStorage(CKeloStoreAudits::GetClassId(), nullptr, false, false).IsValid();
  CManagedObjectPtr<CKeloStoreAudits> audits = GetChildStore<CKeloStoreAudits>(create, notify);
  if (audits && !existed) audits->SetDefaults(auditMode);
  return audits;
}

bool CKeloStoreFileUsers::Maintain(CNotice* notice, ULONG auditMode) {
  if (!HasNode()) return false;
  // Every section is maintained, and one that fails is not hidden by the
  // sections after it.
  bool result = true;
  if (storage_.IsClass(kNullClass) && !storage_.SetClass(kUserFileClass)) result = false;
  if (auto company = GetCompany(false, false)) result = company->Maintain(notice) && result;
  if (auto users = GetUsers(false, false)) result = users->Maintain(notice) && result;
  if (auto groups = GetGroups(false, false)) result = groups->Maintain(notice) && result;
  if (auto audits = GetAudits(false, false, auditMode)) result = audits->Maintain(notice, auditMode) && result;
  if (auto settings = GetUserSettings(false, false)) result = settings->Maintain(notice) && result;
  return result;
}

}  // namespace kelo::store
