// CConfiguratorManuallyMsiInstall: the task in which the user installs a
// package through the installation wizard; a wizard that is not finished
// counts as cancelled. The task needs no rights of its own.
#pragma once

#include "frame/configurators/configurator_manually_wizard.h"

namespace kelo::configurators {

class CConfiguratorManuallyMsiInstall
    : public CConfiguratorManuallyWizard<ConfiguratorWizard::kMsiInstall, kKindManuallyMsiInstall,
                                         kTextInstallWizardBegins, kResultCancelled, false> {};

}  // namespace kelo::configurators
