// The one way every component seals a secret it must keep (a service or
// device password): AES-256-GCM under a key kept in a file of its own.
//
// Two keys exist. The user's key (<user configuration folder>/kelo/keys/
// secret.key, mode 0600, owned by the user) seals what only that user may
// open. The installation's key seals what every account that runs the
// system must open, such as the passwords of configured devices: its place
// is $KELO_INSTALLATION_KEY (an absolute path), else
// /etc/kelo/keys/secret.key. It is used only when it belongs to the account
// itself or to root and nobody but its owner and, for reading, its group
// may reach it (0600 or 0640); made on first use with mode 0600.
//
// Sealed form: "KPS1", a 12-byte nonce, the 16-byte tag, the enciphered
// secret; the four marker bytes are authenticated too. A sealed secret read
// under another key, or changed in any byte, does not open. The form and the
// user key's place stay as they are: secrets sealed before must still open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

enum class SealKey { kUser, kInstallation };

// Nullopt when the key cannot be read or made, or the random source fails.
std::optional<std::vector<BYTE>> ProtectSecret(const std::string& secret, SealKey key = SealKey::kUser);
// Nullopt for bytes that are not a secret sealed with that key.
std::optional<std::string> UnprotectSecret(const std::vector<BYTE>& sealed, SealKey key = SealKey::kUser);

// Where the installation's key is looked for (read on every call).
std::string InstallationKeyPath();

}  // namespace kelo::crypto
