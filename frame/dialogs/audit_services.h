// AuditServices: what a dialog that changes audited data works with: the
// engines it reads and writes through and the rights that say what the
// user may change and whose session the audit entries are written for.
// Neither is owned; both must outlive every dialog, page and working set
// handed them.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"

namespace kelo::dialogs {

struct AuditServices {
  const kelo::app::CEngineServices& engines;
  kelo::app::IUserRights& rights;
};

// The application's, for the entry points the main window calls without
// handing them in yet: without an application, engines without a host and
// rights that grant nothing.
AuditServices ApplicationAuditServices();

}  // namespace kelo::dialogs
