// CPropertyPageLinkAdministration: the settings sheet's page of add-ons
// (kind 2) or links (kind 3) whose one button starts the link wizard,
// enabled only while the wizard can run (see IsWizardAvailable).
#pragma once

#include "corelib/system/managed_object.h"
#include "frame/dialogs/devices/property_page_wizard_start.h"

class CKeloStoreLinks;

namespace kelo::dialogs {

class CPropertyPageLinkAdministration : public CPropertyPageWizardStart {
 public:
  CPropertyPageLinkAdministration(CKeloStoreLinks* links, int kind);
  ~CPropertyPageLinkAdministration() override;

 protected:
  bool IsWizardAvailable() const override;
  void RunWizard() override;

 private:
  CManagedObjectPtr<CKeloStoreLinks> links_;
  int kind_;
};

}  // namespace kelo::dialogs
