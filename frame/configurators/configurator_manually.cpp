#include "frame/configurators/configurator_manually.h"

#include <optional>

#include "kits/dialog_kit/dialog_ids.h"

namespace kelo::configurators {

LONG CConfiguratorManually::FinishWithWizard(ConfiguratorWizard wizard, UINT start_text, LONG cancelled) const {
  NotifyLog(start_text);
  IConfiguratorWizards* wizards = RegisteredConfiguratorWizards();
  const std::optional<int> end = wizards != nullptr ? wizards->RunWizard(wizard) : std::nullopt;
  if (!end) NotifyLog(kTextWizardMissing);
  NotifyLog(kTextStepDone);
  if (!end) return kResultFailed;
  return *end == kelo::dialogs::ID_WIZFINISH ? kResultDone : cancelled;
}

LONG CConfiguratorManually::FinishWithPass(kelo::app::CCareTaker& pass) const {
  pass.SetNotice(GetNotice());
  return pass.Run() ? kResultDone : kResultFailed;
}

void CConfiguratorManually::AddWizardRights(ConfiguratorWizard wizard, kelo::app::CCollectionRightsNeeded& rights) {
  if (IConfiguratorWizards* wizards = RegisteredConfiguratorWizards()) wizards->AddRightsNeeded(wizard, rights);
}

}  // namespace kelo::configurators
