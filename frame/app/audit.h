// One entry of the audit trail in the name of the application's user
// session. Callers ask CKeloApp::IsAuditEnabled first.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::app {

// False when there is no audit-trail engine or it refused the entry.
bool AddAuditEntry(LPCSTR object, ULONG right, const VARIANT& new_value, const VARIANT& old_value);

}  // namespace kelo::app
