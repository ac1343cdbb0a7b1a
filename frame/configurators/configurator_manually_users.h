// CConfiguratorManuallyUsers: the task in which the user adds users
// through the users wizard; a wizard that is not finished counts as
// cancelled.
#pragma once

#include "frame/configurators/configurator_manually_wizard.h"

namespace kelo::configurators {

class CConfiguratorManuallyUsers
    : public CConfiguratorManuallyWizard<ConfiguratorWizard::kUsers, kKindManuallyUsers, kTextUsersWizardBegins,
                                         kResultCancelled, true> {};

}  // namespace kelo::configurators
