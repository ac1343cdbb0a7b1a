#include "frame/configurators/configurators.h"

#include "frame/configurators/configurator_manually_check_up.h"
#include "frame/configurators/configurator_manually_maintenance.h"
#include "frame/configurators/configurator_manually_msi_install.h"
#include "frame/configurators/configurator_manually_settings.h"
#include "frame/configurators/configurator_manually_users.h"
#include "frame/configurators/configurator_pull_clearing.h"
#include "frame/configurators/configurator_pull_config.h"
#include "frame/configurators/configurator_pull_msi.h"
#include "frame/configurators/configurator_push_clearing.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

CManagedObjectPtr<CConfigurator> CConfigurators::Make(LONG key) const {
  switch (key) {
    case kKeyPullConfig:
      return MakeManagedAs<CConfigurator, CConfiguratorPullConfig>(engines_, rights_, program_);
    case kKeyManuallyUsers:
      return MakeManagedAs<CConfigurator, CConfiguratorManuallyUsers>();
    case kKeyPullClearing:
      return MakeManagedAs<CConfigurator, CConfiguratorPullClearing>(engines_, rights_, program_);
    case kKeyPushClearing:
      return MakeManagedAs<CConfigurator, CConfiguratorPushClearing>(engines_, program_);
    case kKeyPullMsi:
      return MakeManagedAs<CConfigurator, CConfiguratorPullMsi>(engines_, program_);
    case kKeyManuallyCheckUp:
      return MakeManagedAs<CConfigurator, CConfiguratorManuallyCheckUp>(engines_, window_);
    case kKeyManuallyMaintenance:
      return MakeManagedAs<CConfigurator, CConfiguratorManuallyMaintenance>(engines_, window_);
    case kKeyManuallySettings:
      return MakeManagedAs<CConfigurator, CConfiguratorManuallySettings>();
    case kKeyManuallyMsiInstall:
      return MakeManagedAs<CConfigurator, CConfiguratorManuallyMsiInstall>();
    default:
      return nullptr;
  }
}

CManagedObjectPtr<CConfigurator> CConfigurators::Get(LONG key, bool create) {
  auto found = tasks_.find(key);
  if (found != tasks_.end()) return found->second;
  if (!create) return nullptr;
  CManagedObjectPtr<CConfigurator> task = Make(key);
  if (task) tasks_.emplace(key, task);
  return task;
}

CManagedObjectPtr<CConfigurator> CConfigurators::GetFirst() {
  last_key_.reset();
  return GetNext();
}

CManagedObjectPtr<CConfigurator> CConfigurators::GetNext() {
  auto next = last_key_ ? tasks_.upper_bound(*last_key_) : tasks_.begin();
  if (next == tasks_.end()) return nullptr;
  last_key_ = next->first;
  return next->second;
}

void CConfigurators::Cancel() {
  for (auto& [key, task] : tasks_) task->Cancel();
}

bool CConfigurators::IsDone() const {
  for (const auto& [key, task] : tasks_)
    if (task->GetState() != kStateDone) return false;
  return true;
}

void CollectConfiguratorRights(kelo::app::CCollectionRightsNeeded& rights) {
  CConfiguratorManuallyUsers::CollectRightsNeeded(rights);
  CConfiguratorManuallyCheckUp::CollectRightsNeeded(rights);
  CConfiguratorManuallyMaintenance::CollectRightsNeeded(rights);
  CConfiguratorManuallySettings::CollectRightsNeeded(rights);
  CConfiguratorManuallyMsiInstall::CollectRightsNeeded(rights);
}

}  // namespace kelo::configurators
