// EngineOrderContext: what the XML host's orders work with of the
// application: its engines and the profile's settings key the PDF module
// reads its settings under.
//
// The engines are not owned and must outlive the order thread that works
// with them.
#pragma once

#include "frame/app/engine_services.h"
#include "platform/atl/cstring.h"

namespace kelo::automation {

struct EngineOrderContext {
  const kelo::app::CEngineServices& engines;
  CString registry_path;
};

}  // namespace kelo::automation
