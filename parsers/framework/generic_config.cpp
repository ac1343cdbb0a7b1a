#include "parsers/framework/generic_config.h"

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"

CState* CGenericConfig::CreateDisconnectedState() { return new CStateDisconnectedGeneric(this); }
CState* CGenericConfig::CreateConnectedState() { return new CStateConnectedGeneric(this); }
CState* CGenericConfig::CreateRecordingState() { return new CStateRecordingGeneric(this); }

int CGenericConfigExt::GetSetting(int key) const {
  auto it = overrides_.find(key);
  return it != overrides_.end() ? it->second : GenericConfigDefault(key);
}
