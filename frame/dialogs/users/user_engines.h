// What the user administration pages ask of the application, on every
// call: the engines (none without an application or engine), the company
// and the maintenance flags (0 without an application).
#pragma once

#include "contracts/security_interfaces.h"
#include "contracts/user_interfaces.h"
#include "corelib/storage_client/kelo_storage.h"
#include "platform/com/com_ptr.h"

namespace kelo::dialogs {

CComPtr<IEngineUser> UserEngine();
CComPtr<IEngineSecurity> SecurityEngine();
// The company of the user file; empty without one.
CKeloStorage CompanyStorage();
DWORD MaintenanceFlags();

}  // namespace kelo::dialogs
