// What the user administration pages ask besides their services: the
// company of the engines they were handed.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/engine_services.h"

namespace kelo::dialogs {

// The company of the user file; empty without one.
kelo::corelib::CKeloStorage CompanyStorage(const kelo::app::CEngineServices& engines);

}  // namespace kelo::dialogs
