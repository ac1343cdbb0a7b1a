/*
 * Shows a single record of the user file as a page, with a RecordKind giving the engine call that
 * fetches it, the permission object and the title. PrepareView fetches and binds the record, and
 * MakeWorkingSet wraps it for saving and auditing. The audit and user settings pages add nothing
 * but their own table.
 */
#include "frame/dialogs/users/property_page_stock_record.h"

#include "frame/dialogs/users/user_administration_texts.h"
#include "frame/dialogs/users/user_file_working_set.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectAudit;
using kelo::store::CKeloStoreObjectUserSettings;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

CPropertyPageStockRecord::CPropertyPageStockRecord(const RecordKind& kind, const AuditServices& services)
    : CPropertyPageStock(0, services), kind_(kind) {
  SetTitles(kind.title_text);
}

// Static, with the kind passed in, so the rights can be collected before a page exists. The right
// is 4 here, whereas the list pages use 4 for adding and 5 for modifying; the constants are not
// interchangeable.
void CPropertyPageStockRecord::AddRecordRights(const RecordKind& kind, kelo::app::CCollectionRightsNeeded& rights) {
  rights.Add(kind.object(), kRightModify);
}

bool CPropertyPageStockRecord::PrepareView() {
  if (!record_.IsValid()) (kelo::app::CEngineUser(Services().engines).*kind_.fetch)(record_);
  // Bound once: a second binding would forget the copy to audit against.
  if (GetWorkingSet() && GetWorkingSet()->GetStorage().IsValid()) return true;
  return BindStorage(record_);
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageStockRecord::MakeWorkingSet(const CKeloStorage& storage, bool) {
  return MakeManagedAs<IPageWorkingSet, CUserFileWorkingSet>(storage, kind_.object(), false, Services());
}

namespace {

// Pages hold these tables by reference, so they need static lifetime. The constructor and
// AddRightsNeeded of a page must name the same table, or the right collected would belong to
// another object than the one its working set is given.
constexpr CPropertyPageStockRecord::RecordKind kAudit{&CKeloStoreObjectAudit::GetStorageName,
                                                       &kelo::app::CEngineUser::GetAudits, 2670};
constexpr CPropertyPageStockRecord::RecordKind kSettings{&CKeloStoreObjectUserSettings::GetStorageName,
                                                          &kelo::app::CEngineUser::GetSettings, 2680};

}  // namespace

CPropertyPageStockAudit::CPropertyPageStockAudit(const AuditServices& services)
    : CPropertyPageStockRecord(kAudit, services) {}
void CPropertyPageStockAudit::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  AddRecordRights(kAudit, rights);
}

CPropertyPageStockSettings::CPropertyPageStockSettings(const AuditServices& services)
    : CPropertyPageStockRecord(kSettings, services) {}
void CPropertyPageStockSettings::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  AddRecordRights(kSettings, rights);
}

}  // namespace kelo::dialogs
