// CWizardMaintenance: the maintenance pages (expert switch, data feed,
// deposits) as three steps. Finish on the last step stores every step the
// user has seen; Cancel stores nothing.
//
// GUI thread only.
#pragma once

#include "frame/app/collection_rights_needed.h"
#include "frame/app/user_rights.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"

class wxWindow;

namespace kelo::dialogs {

class CWizardMaintenance : public CPropertySheetDynamic {
 public:
  // Page keys, in the order the steps follow each other.
  static constexpr int kKeyExpert = 100;
  static constexpr int kKeyDataFeed = 101;
  static constexpr int kKeyDeposits = 102;

  // The steps ask `rights`, which must outlive the wizard.
  explicit CWizardMaintenance(kelo::app::IUserRights& rights);
  ~CWizardMaintenance() override;

  // What the steps need: right 4 on the options object, once per step.
  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);

 protected:
  CString GetStateSection() const override { return "Windows\\WizardMaintenance"; }
  void CreatePages() override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override;
  bool IsFinishPage(const CPropertyPageDynamic* page) override;

 private:
  kelo::app::IUserRights& rights_;
};

// Runs the wizard modally over `parent` (may be null); true when the user
// ended it with Finish and the steps were stored.
bool RunMaintenanceWizard(wxWindow* parent, kelo::app::IUserRights& rights);

}  // namespace kelo::dialogs
