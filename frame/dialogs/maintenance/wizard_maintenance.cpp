/*
 * Strings three settings pages together into a wizard whose step order comes from their keys. The
 * sheet asks GetNextPage and GetPrevPage for the neighbours of a page, and -1 means there is none.
 * The keys must therefore stay consecutive and CreatePages must add a page for each.
 */
#include "frame/dialogs/maintenance/wizard_maintenance.h"

#include <memory>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/property_page_settings_base.h"
#include "frame/dialogs/maintenance/maintenance_texts.h"
#include "frame/dialogs/maintenance/property_page_data_feed.h"
#include "frame/dialogs/maintenance/property_page_deposits.h"
#include "frame/dialogs/maintenance/property_page_expert.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectSettings;

CWizardMaintenance::CWizardMaintenance(kelo::app::IUserRights& rights)
    : CPropertySheetDynamic(Mode::kWizard), rights_(rights) {
  SetSheetCaption(LoadDialogText(maintenance::kTextMaintenance));
  SetTreeViewMode(false);
}

CWizardMaintenance::~CWizardMaintenance() = default;

void CWizardMaintenance::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  // Three entries of the same right, one for each page that CreatePages adds.
  for (int step = 0; step < 3; ++step)
    rights.Add(CKeloStoreObjectSettings::GetStorageName(), CPropertyPageSettingsBase::kRightChangeOptions);
}

void CWizardMaintenance::CreatePages() {
  AddPage(std::make_unique<CPropertyPageExpert>(rights_), kKeyExpert);
  AddPage(std::make_unique<CPropertyPageDataFeed>(rights_), kKeyDataFeed);
  AddPage(std::make_unique<CPropertyPageDeposits>(rights_), kKeyDeposits);
}

int CWizardMaintenance::GetNextPage(const CPropertyPageDynamic* page) {
  // Key 100 leads to 101 and 101 to 102; the deposits at 102, a null page and a foreign key lead
  // nowhere.
  if (!page || page->GetKey() < kKeyExpert || page->GetKey() >= kKeyDeposits) return -1;
  return FindPageIndex(page->GetKey() + 1);
}

int CWizardMaintenance::GetPrevPage(const CPropertyPageDynamic* page) {
  // The mirror of GetNextPage: 102 leads back to 101, and the first step has no way back.
  if (!page || page->GetKey() <= kKeyExpert || page->GetKey() > kKeyDeposits) return -1;
  return FindPageIndex(page->GetKey() - 1);
}

bool CWizardMaintenance::IsFinishPage(const CPropertyPageDynamic* page) {
  return page && page->GetKey() == kKeyDeposits;
}

bool RunMaintenanceWizard(wxWindow* parent, kelo::app::IUserRights& rights) {
  // Lives on the stack, so the pages and their unsaved edits are gone when the call returns.
  CWizardMaintenance wizard(rights);
  return wizard.DoModal(parent) == ID_WIZFINISH;
}

}  // namespace kelo::dialogs
