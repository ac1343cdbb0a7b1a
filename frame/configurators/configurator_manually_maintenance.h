// CConfiguratorManuallyMaintenance: the task that runs the application's
// maintenance of its engines (CConfiguratorManuallyPass).
#pragma once

#include "frame/configurators/configurator_manually_pass.h"

namespace kelo::configurators {

class CConfiguratorManuallyMaintenance
    : public CConfiguratorManuallyPass<kelo::app::CCareTakerMaintenance, kKindManuallyMaintenance> {
 public:
  using CConfiguratorManuallyPass::CConfiguratorManuallyPass;
};

}  // namespace kelo::configurators
