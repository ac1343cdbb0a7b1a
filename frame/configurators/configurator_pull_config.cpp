#include "frame/configurators/configurator_pull_config.h"

#include <memory>

#include "frame/app/profile_settings.h"
#include "frame/configurators/configuration_parts.h"
#include "frame/configurators/configurator_executer_config.h"

namespace kelo::configurators {

using kelo::corelib::MakeManaged;

LONG CConfiguratorPullConfig::Finish(LONG argument) {
  for (const LONG part : {kPartStock, kPartDevices, kPartLinks}) {
    if ((GetParts() & part) == 0 || (GetPartsDone() & part) != 0) continue;
    std::unique_ptr<IConfigurationPart> applied = part == kPartStock     ? MakeCompanyPart(GetEngines(), rights_)
                                                  : part == kPartDevices ? MakeDevicesPart(GetEngines(), rights_)
                                                                         : MakeLinksPart(GetEngines(), rights_);
    const LONG result = MakeManaged<CConfiguratorExecuterConfig>(GetNotifier(), GetSources(), std::move(applied),
                                                                 kelo::app::CProfileSettings::GetExpertEnabled())
                            ->Execute(argument);
    if (result != kResultDone) return result;
    SetPartsDone(GetPartsDone() | part);
  }
  return kResultDone;
}

}  // namespace kelo::configurators
