/*
 * Keeps whole sections as copies and opens the child sections of a few small file stores.
 * AddBackup on the list makes an entry with a unique name, gives it the backup class and then has
 * the entry copy or move the section in. Each failure on that path undoes the steps before it,
 * from the copied section up to the entry itself. The file stores reach their sections through
 * GetChildStore, which goes by class id and section name.
 */
#include "store/kelo_store_backups.h"

#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"

namespace kelo::store {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// SetClass writes these ids into nodes and IsKindOf recognises the nodes by them, so changing one
// leaves nodes already stored unrecognised.
constexpr char kBackupsClass[] = "{DBDFFBDD-E443-424D-AB30-3C659933C6ED}";
constexpr char kBackupClass[] = "{E9E1464F-F793-4F13-94E9-343D60D92272}";
constexpr char kDatabaseClass[] = "{D1B61976-7713-4340-92D8-E3C3932977F6}";
constexpr char kSettingsFileClass[] = "{69A45E27-D43C-4969-AB13-EA0CE5487AC7}";
constexpr char kEvidenceOfTrainingClass[] = "{C4FF535F-3EFC-45F3-B8E8-011742553E82}";

}  // namespace

// Backup entry.

CKeloStoreBackup::CKeloStoreBackup(const CKeloStorage& storage) {
  // A storage of another class is not attached, so the object exists but has no node. That is why
  // GetChildStore tests HasNode again after construction.
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreBackup::GetClassId() { return kBackupClass; }

CManagedObjectPtr<CKeloStoreBackup> CKeloStoreBackup::FromStorage(const CKeloStorage& storage) {
  if (!IsKindOf(storage)) return nullptr;
  return MakeManaged<CKeloStoreBackup>(storage);
}

bool CKeloStoreBackup::CopyIn(const CKeloStore* store) {
  if (store == nullptr || !store->HasNode() || !HasNode()) return false;
  const CKeloStorage& source = store->GetStorage();
  const CString name = source.GetName();
  if (name.IsEmpty()) return false;
  if (storage_.AddCopyOf(source, true)) return true;
  storage_.RemoveStorage(name);
  return false;
}

// The order protects the section: copy, then remove the original, and drop the copy if the
// original cannot be removed. A section without a valid parent cannot be moved and ends in that
// last step too.
bool CKeloStoreBackup::MoveIn(const CKeloStore* store) {
  if (!CopyIn(store)) return false;
  const CKeloStorage& source = store->GetStorage();
  const CString name = source.GetName();
  const CKeloStorage parent = source.GetParent();
  if (parent.IsValid() && parent.RemoveStorage(name)) return true;
  storage_.RemoveStorage(name);
  return false;
}

// Backup list.

CKeloStoreBackups::CKeloStoreBackups(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreBackups::GetClassId() { return kBackupsClass; }
LPCSTR CKeloStoreBackups::GetStorageName() { return "Backups"; }

CManagedObjectPtr<CKeloStoreBackup> CKeloStoreBackups::AddBackup(const CKeloStore* store, bool move) {
  if (store == nullptr || !store->HasNode() || !HasNode()) return nullptr;
  // The unique name lets one section be kept many times: two backups of a section "A" are two
  // entries, each with its own child "A".
  CKeloStorage child = storage_.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreBackup> backup;
  // The class must be set first, since FromStorage answers an empty pointer for a node that lacks
  // it.
  if (child.SetClass(kBackupClass)) backup = CKeloStoreBackup::FromStorage(child);
  if (backup && (move ? backup->MoveIn(store) : backup->CopyIn(store))) return backup;
  storage_.RemoveStorage(child);
  return nullptr;
}

// Record database file.

CKeloStoreFileDatabase::CKeloStoreFileDatabase(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreFileDatabase::GetClassId() { return kDatabaseClass; }

// Stamps the class that the constructor's IsKindOf test requires when the storage is opened again.
bool CKeloStoreFileDatabase::InitNewFile() { return storage_.SetClass(kDatabaseClass); }

// A section created here is returned without a call to its SetDefaults; only OpenChildStore makes
// that call.
CManagedObjectPtr<CKeloStoreDevices> CKeloStoreFileDatabase::GetDevices(bool create, bool notify) {
  return GetChildStore<CKeloStoreDevices>(create, notify);
}

CManagedObjectPtr<CKeloStoreLinks> CKeloStoreFileDatabase::GetLinks(bool create, bool notify) {
  return GetChildStore<CKeloStoreLinks>(create, notify);
}

// Settings file.

LPCSTR CKeloStoreFileSettings::GetClassId() { return kSettingsFileClass; }

CManagedObjectPtr<CKeloStoreSettings> CKeloStoreFileSettings::GetSettings(bool create, bool notify) {
  return GetChildStore<CKeloStoreSettings>(create, notify);
}

// Evidence of training.

LPCSTR CKeloStoreFileEvidenceOfTraining::GetClassId() { return kEvidenceOfTrainingClass; }

// The store lives in a temporary storage opened for a single writer. The class is set before
// wrapping, because this constructor attaches without a class test.
CManagedObjectPtr<CKeloStoreFileEvidenceOfTraining> CKeloStoreFileEvidenceOfTraining::Create() {
  CKeloStorage storage = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!storage.IsValid() || !storage.SetClass(kEvidenceOfTrainingClass)) return nullptr;
  return MakeManaged<CKeloStoreFileEvidenceOfTraining>(storage);
}

bool CKeloStoreFileEvidenceOfTraining::AddCopy(const CKeloStorage& storage) {
  return HasNode() && CKeloStore::AddCopyOf(storage, true);
}

}  // namespace kelo::store
