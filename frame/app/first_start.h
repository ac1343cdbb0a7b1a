// The first start of a fresh profile: its user file holds no user, and the
// session of nobody may add the first one (the user engine allows that
// only until a user file gets its first administrator). The set-up
// assistant then opens the company wizard and the users wizard. GUI thread
// only.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"

namespace kelo::app {

// Whether the wizards of the first administrator are due: the user engine
// holds a file without users, and the rights of the session grant adding
// and modifying users without a log-in.
bool IsFirstAdministratorDue(const CEngineServices& engines, IUserRights& rights);

}  // namespace kelo::app
