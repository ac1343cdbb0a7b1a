// The application's own services, for the parts that the window layer
// still makes without handing them their services: each answers null
// without an application. New code is handed its services instead.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/facility_sources.h"
#include "frame/app/user_administration_host.h"
#include "frame/app/user_rights.h"
#include "frame/app/user_session.h"
#include "frame/app/window_side.h"

namespace kelo::app {

const CEngineServices* ApplicationEngines();
IUserRights* ApplicationRights();
const CWindowSide* ApplicationWindow();
// All null without an application.
SessionServices ApplicationSessionServices();
// The same for callers that hold references: without an application, engines
// without a host (every engine null) and rights that grant and audit
// nothing. Both live as long as the program.
const CEngineServices& ApplicationEnginesOrNone();
IUserRights& ApplicationRightsOrNone();
// Without an application: no maintenance flags, and no session to end.
IUserAdministrationHost& ApplicationAdministrationOrNone();
const CWindowSide& ApplicationWindowOrNone();
// The facility is made deep inside the facility worker and the clearing
// export, which hold none of its sources. Without an application: engines
// without a host, no database, no settings and no file hashes.
FacilitySources ApplicationFacilitySources();

}  // namespace kelo::app
