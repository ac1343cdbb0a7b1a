// EngineOrderContext: what the XML host's orders work with of the
// application: its engines, the rights whose session an audit entry is
// written for when no user was verified, and the profile's settings key the
// PDF module reads its settings under.
//
// Neither the engines nor the rights are owned; both must outlive the order
// thread that works with them. Without rights an entry names nobody.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "platform/atl/cstring.h"

namespace kelo::automation {

struct EngineOrderContext {
  const kelo::app::CEngineServices& engines;
  kelo::app::IUserRights* rights = nullptr;
  CString registry_path;
};

}  // namespace kelo::automation
