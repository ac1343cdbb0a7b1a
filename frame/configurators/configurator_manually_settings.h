// CConfiguratorManuallySettings: the task in which the user goes through
// the settings of the maintenance wizard; a wizard that is not finished
// counts as failed.
#pragma once

#include "frame/configurators/configurator_manually_wizard.h"

namespace kelo::configurators {

class CConfiguratorManuallySettings
    : public CConfiguratorManuallyWizard<ConfiguratorWizard::kMaintenance, kKindManuallySettings,
                                         kTextSettingsWizardBegins, kResultFailed, true> {};

}  // namespace kelo::configurators
