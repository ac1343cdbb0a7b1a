// CConfiguratorManuallyCheckUp: the task that runs the application's
// check-up of its engines (CConfiguratorManuallyPass).
#pragma once

#include "frame/configurators/configurator_manually_pass.h"

namespace kelo::configurators {

class CConfiguratorManuallyCheckUp
    : public CConfiguratorManuallyPass<kelo::app::CCareTakerCheckUp, kKindManuallyCheckUp> {
 public:
  using CConfiguratorManuallyPass::CConfiguratorManuallyPass;
};

}  // namespace kelo::configurators
