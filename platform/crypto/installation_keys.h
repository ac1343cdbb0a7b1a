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
// Sealed blocks travel between the workstations of one site (release
// transfers and configuration files in shared deposit folders), so the
// workstations of a site seal under one pair: the first workstation's.
// Each other workstation takes it over as its site key, a copy of the first
// one's seal.key named site-seal.key beside its own seal.key, with the same
// owner and mode rules. It is only ever read, never made: a workstation
// without it is a site of its own. The installation's own secret stays as
// it is, so its pass phrases and what it sealed before still hold.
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

std::filesystem::path SiteSealKeyPath();
// Whether the installation has taken over a site key (its file exists,
// readable or not).
bool HasSiteSealKey();
// The pair blocks are sealed under: the site key where there is one (none
// when that file is unusable, so that nothing is sealed under a pair the
// site's other workstations cannot open), else the installation's own.
std::optional<SealKeyPair> SealingKey();

// A pass phrase for one purpose (64 upper-case hexadecimal digits, HKDF-SHA-256 of the
// installation's secret with the purpose as its information); empty
// without the secret. The secret is made first when there is none.
std::string InstallationPassPhrase(std::string_view purpose);

}  // namespace kelo::crypto
