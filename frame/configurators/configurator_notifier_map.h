// CConfiguratorNotifierMap: the notifiers of a driving dialog by key (its
// own under key 0), each held by one reference.
#pragma once

#include <map>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_notifier.h"

namespace kelo::configurators {

class CConfiguratorNotifierMap : public kelo::corelib::CManagedObject {
 public:
  static constexpr LONG kDialogKey = 0;

  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> Get(LONG key) const;
  // A notifier replaces the key's entry; none removes the key.
  void Set(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier, LONG key);

 private:
  std::map<LONG, kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier>> notifiers_;
};

}  // namespace kelo::configurators
