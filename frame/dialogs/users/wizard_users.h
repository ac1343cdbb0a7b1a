// CWizardUsers: the wizard that adds users by hand, one after another.
// Page 100 fills in a new user (property_page_stock_user.h); page 101 asks
// whether another user follows (Next leads to a fresh page 100) or the
// wizard ends (Finish). There is no Back. Each user is committed on
// leaving page 100; cancelling deletes the user being filled in. For the
// first administrator of an installation (kFirstAdministrator) it adds
// that one user only: page 101 offers Finish alone, since the right to add
// users without a log-in ends with that user. The caller runs it modally;
// ID_WIZFINISH means the operator finished. GUI thread only.
#pragma once

#include "frame/app/collection_rights_needed.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CWizardUsers : public CPropertySheetDynamic {
 public:
  static constexpr int kPageUser = 100;
  static constexpr int kPageChoice = 101;
  // The keys of the choice page's options.
  static constexpr int kOptionAnother = 101;
  static constexpr int kOptionFinish = 100;
  enum class Users { kAny, kFirstAdministrator };

  // Users are added and audited with `services`, which must outlive the
  // wizard.
  explicit CWizardUsers(const AuditServices& services, Users users = Users::kAny);

  // What running the wizard needs: adding and modifying users.
  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);

 protected:
  void OnLoadState() override { SetTreeViewMode(false); }
  CString GetStateSection() const override { return "Windows\\WizardUsers"; }
  void CreatePages() override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override { return -1; }
  bool IsFinishPage(const CPropertyPageDynamic* page) override;

 private:
  const AuditServices services_;
  bool IsChecked(int option) const;

  const Users users_;
};

}  // namespace kelo::dialogs
