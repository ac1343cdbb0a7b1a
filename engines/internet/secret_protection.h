// Protection of a stored secret (the service password): sealed with
// AES-256-GCM under a key of the user's own, kept in a file that only the
// user can read ($XDG_CONFIG_HOME/kelo/keys/secret.key, made on first use).
// A sealed secret read by another user, or changed in any byte, does not
// open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::internet {

std::optional<std::vector<BYTE>> ProtectSecret(const std::string& secret);
std::optional<std::string> UnprotectSecret(const std::vector<BYTE>& sealed);

}  // namespace kelo::internet
