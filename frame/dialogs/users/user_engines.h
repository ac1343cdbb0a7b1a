// What the user administration pages ask besides their services: the
// company of the engines they were handed, and the maintenance flags of the
// application (0 without one).
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/engine_services.h"

namespace kelo::dialogs {

// The company of the user file; empty without one.
kelo::corelib::CKeloStorage CompanyStorage(const kelo::app::CEngineServices& engines);
// The application's maintenance flags, which the program's start sets.
DWORD MaintenanceFlags();

}  // namespace kelo::dialogs
