#include "frame/configurators/configurator_notifier_map.h"

#include <utility>

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CConfiguratorNotifier> CConfiguratorNotifierMap::Get(LONG key) const {
  auto found = notifiers_.find(key);
  return found != notifiers_.end() ? found->second : nullptr;
}

void CConfiguratorNotifierMap::Set(CManagedObjectPtr<CConfiguratorNotifier> notifier, LONG key) {
  if (notifier) {
    notifiers_[key] = std::move(notifier);
  } else {
    notifiers_.erase(key);
  }
}

}  // namespace kelo::configurators
