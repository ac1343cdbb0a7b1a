// CPropertyPageLinkAdministration: the settings sheet's page of add-ons
// (kind 2) or links (kind 3) whose one button starts the link wizard,
// enabled only while the wizard can run (see IsWizardAvailable).
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "frame/dialogs/devices/property_page_wizard_start.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::store {
class CKeloStoreLinks;
}

namespace kelo::dialogs {

class CPropertyPageLinkAdministration : public CPropertyPageWizardStart {
 public:
  // The wizard adds links with `services`, which must outlive the page.
  CPropertyPageLinkAdministration(kelo::store::CKeloStoreLinks* links, int kind, const AuditServices& services);
  ~CPropertyPageLinkAdministration() override;

 protected:
  bool IsWizardAvailable() const override;
  void RunWizard() override;

 private:
  const AuditServices services_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> links_;
  int kind_;
};

}  // namespace kelo::dialogs
