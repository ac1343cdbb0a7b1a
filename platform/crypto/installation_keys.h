// The installation's own secret: 32 bytes from the system's random source,
// made at the first start and kept machine-wide in seal.key beside the
// machine's part of the registry (the folder of
// kelo::registry::HivePath(false): $KELO_REGISTRY_DIR, else
// /etc/kelo/registry), mode 0600 (0640 when an administrator opens it to
// the group of the accounts that run the system). Two installations never
// share it, and nothing logs it.
//
// Its first half is the AES-128 key of sealed blocks (kelo_seal.h), its
// second half their initial chaining value. Pass phrases for the other
// secrets of the installation (the key of its issuer) are derived from it,
// one per purpose, so that no secret of the installation is a constant of
// the program.
//
// Blocks sealed before installations had a key of their own were sealed
// under one pair that every build shared; FormerSealKey names it so that
// such blocks are read once more and sealed anew. Nothing is sealed under
// it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

struct SealKeyPair {
  std::array<BYTE, 16> key;
  std::array<BYTE, 16> chaining;
};

// The folder of the installation's secrets: that of the machine's hive.
std::filesystem::path InstallationFolder();
std::filesystem::path InstallationSealKeyPath();

// The installation's pair, made first when `create` and there is none.
// None when the file cannot be read (or made), or is open to others.
std::optional<SealKeyPair> InstallationSealKey(bool create = true);
const SealKeyPair& FormerSealKey();

// A pass phrase for one purpose (64 upper-case hexadecimal digits, HKDF-SHA-256 of the
// installation's secret with the purpose as its information); empty
// without the secret. The secret is made first when there is none.
std::string InstallationPassPhrase(std::string_view purpose);

}  // namespace kelo::crypto
