// CConfiguratorManually: the base of the tasks in which nothing is
// transferred. Prepare and Transfer are done at once; the finishing stage
// opens a wizard in which the user does the work (through the registered
// IConfiguratorWizards) or runs one of the application's care-taker
// passes. A failed or cancelled finish keeps the task finishing, so the
// next Step opens the wizard again.
#pragma once

#include "frame/app/care_taker.h"
#include "frame/app/collection_rights_needed.h"
#include "frame/app/engine_services.h"
#include "frame/app/window_side.h"
#include "frame/configurators/configurator.h"
#include "frame/configurators/configurator_wizards.h"

namespace kelo::configurators {

class CConfiguratorManually : public CConfigurator {
 protected:
  // Logs `start_text`, runs the wizard and logs kTextStepDone (each line
  // only with a notifier); answers `cancelled` when the wizard ends other
  // than by its finish button. Without a registered wizard the log tells
  // so and the finish fails.
  LONG FinishWithWizard(ConfiguratorWizard wizard, UINT start_text, LONG cancelled) const;
  // Runs the pass over the task's notices, told to the task's notice.
  LONG FinishWithPass(kelo::app::CCareTaker& pass) const;
  static void AddWizardRights(ConfiguratorWizard wizard, kelo::app::CCollectionRightsNeeded& rights);
};

}  // namespace kelo::configurators
