/*
 * Supplies the default state objects, each built over this configuration, and resolves a setting
 * from the override map before the table of defaults.
 */
#include "parsers/framework/generic_config.h"

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"

namespace kelo::parsers {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

CManagedObjectPtr<CState> CGenericConfig::CreateDisconnectedState() {
  return MakeManagedAs<CState, CStateDisconnectedGeneric>(this);
}
CManagedObjectPtr<CState> CGenericConfig::CreateConnectedState() {
  return MakeManagedAs<CState, CStateConnectedGeneric>(this);
}
CManagedObjectPtr<CState> CGenericConfig::CreateRecordingState() {
  return MakeManagedAs<CState, CStateRecordingGeneric>(this);
}

// Presence of the key decides, not its value, so an override of 0 still wins; an unknown key
// without one gives 0.
int CGenericConfigExt::GetSetting(int key) const {
  auto it = overrides_.find(key);
  return it != overrides_.end() ? it->second : GenericConfigDefault(key);
}

}  // namespace kelo::parsers
