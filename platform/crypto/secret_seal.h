// The one way every component seals a secret it must keep (a service or
// device password): AES-256-GCM under a key of the user's own, kept in a
// file that only the user can read (<user configuration folder>/kelo/keys/
// secret.key, mode 0600, made on first use).
//
// Sealed form: "KPS1", a 12-byte nonce, the 16-byte tag, the enciphered
// secret; the four marker bytes are authenticated too. A sealed secret read
// by another user, or changed in any byte, does not open. The form and the
// key's place stay as they are: secrets sealed before must still open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

// Nullopt when the key cannot be read or made, or the random source fails.
std::optional<std::vector<BYTE>> ProtectSecret(const std::string& secret);
// Nullopt for bytes that are not a secret sealed with the user's key.
std::optional<std::string> UnprotectSecret(const std::vector<BYTE>& sealed);

}  // namespace kelo::crypto
