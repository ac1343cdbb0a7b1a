// CPropertyPageStockRecord: a settings-sheet page over one record of the
// user file that is edited whole (the audit settings, the user settings),
// through a CUserFileWorkingSet: saving commits the user file with one
// audit entry (right 4 of the page's object) when the record changed;
// Cancel puts the saved values back. GUI thread only.
#pragma once

#include "frame/app/collection_rights_needed.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/users/property_page_stock.h"

namespace kelo::dialogs {

class CPropertyPageStockRecord : public CPropertyPageStock {
 public:
  struct RecordKind {
    LPCSTR (*object)();  // the permission object's storage name
    bool (kelo::app::CEngineUser::*fetch)(kelo::corelib::CKeloStorage&);
    UINT title_text;
  };

 protected:
  static constexpr ULONG kRightModify = 4;

  CPropertyPageStockRecord(const RecordKind& kind, const AuditServices& services);
  static void AddRecordRights(const RecordKind& kind, kelo::app::CCollectionRightsNeeded& rights);

  bool PrepareView() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;

 private:
  const RecordKind& kind_;
  kelo::corelib::CKeloStorage record_;
};

// The audit settings (key 16): which uses of which rights are written to
// the audit trail.
class CPropertyPageStockAudit : public CPropertyPageStockRecord {
 public:
  explicit CPropertyPageStockAudit(const AuditServices& services);
  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);
};

// The user settings (key 17).
class CPropertyPageStockSettings : public CPropertyPageStockRecord {
 public:
  explicit CPropertyPageStockSettings(const AuditServices& services);
  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);
};

}  // namespace kelo::dialogs
