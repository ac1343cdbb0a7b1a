#include "frame/dialogs/devices/property_page_link_administration.h"

#include "frame/dialogs/devices/wizard_link.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreLinks;

CPropertyPageLinkAdministration::CPropertyPageLinkAdministration(CKeloStoreLinks* links, int kind,
                                                                 const AuditServices& services)
    : services_(services), links_(links), kind_(kind) {
  SetText(kTextGroup, link_wizard::KindText(kind));
  SetText(kTextTitle, link_wizard::KindText(kind));
}

CPropertyPageLinkAdministration::~CPropertyPageLinkAdministration() = default;

bool CPropertyPageLinkAdministration::IsWizardAvailable() const { return link_wizard::IsWizardAvailable(services_.rights); }

void CPropertyPageLinkAdministration::RunWizard() {
  CWizardLink wizard(kind_, links_.Get(), services_);
  wizard.DoModal(GetWindow());
}

}  // namespace kelo::dialogs
