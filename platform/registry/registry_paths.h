// Where the hive files live.
#pragma once

#include <string>

namespace kelo::registry {

// The user's hive (HKEY_CURRENT_USER) or the machine's (HKEY_LOCAL_MACHINE).
std::string HivePath(bool user);

}  // namespace kelo::registry
