// CConfiguratorManuallyWizard: a manual task whose finish opens a wizard of
// the registered IConfiguratorWizards (CConfiguratorManually's
// FinishWithWizard): the log tells its start and its end; a wizard that
// ends other than by its finish button answers `Cancelled`. With
// `NeedsRights` the task needs what the wizard's pages need.
#pragma once

#include "frame/configurators/configurator_manually.h"

namespace kelo::configurators {

template <ConfiguratorWizard Wizard, LONG Kind, UINT StartText, LONG Cancelled, bool NeedsRights>
class CConfiguratorManuallyWizard : public CConfiguratorManually {
 public:
  LONG GetKind() const override { return Kind; }
  static void CollectRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
    if constexpr (NeedsRights) AddWizardRights(Wizard, rights);
  }

 protected:
  LONG Finish(LONG) override { return FinishWithWizard(Wizard, StartText, Cancelled); }
};

}  // namespace kelo::configurators
