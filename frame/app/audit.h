// One entry of the audit trail in the name of the session of `rights`.
// Callers ask IUserRights::IsAuditEnabled first.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"

namespace kelo::app {

// False when there is no audit-trail engine or it refused the entry.
bool AddAuditEntry(const CEngineServices& engines, IUserRights& rights, LPCSTR object, ULONG right,
                   const VARIANT& new_value, const VARIANT& old_value);
// The same in the application's name, for the window layer's callers that
// are not handed the services yet; false without an application.
bool AddAuditEntry(LPCSTR object, ULONG right, const VARIANT& new_value, const VARIANT& old_value);

}  // namespace kelo::app
