// Key files: a fixed number of secret bytes in a file of their own, made
// once from the system's random source and used only while nobody but their
// owner can have written them and nobody but the owner (and, where the
// reach allows it, the owner's group) can read them.
//
// A file is made under a temporary name with mode 0600 and linked into
// place, so that two processes making the same key at once both end up
// with the one that was linked first. The bytes are never written anywhere
// else, nor logged.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

enum class KeyFileReach {
  // Owned by the account itself, closed to everyone else.
  kOwnerOnly,
  // Owned by the account or by root; its group may read it (0640), so
  // that an administrator can share it between the accounts that run the
  // system.
  kGroupMayRead,
};

// The first `size` bytes of the key file; none when it is missing, is no
// regular file, is shorter, or is open wider than the reach allows.
std::optional<std::vector<BYTE>> ReadKeyFile(const std::filesystem::path& path, std::size_t size, KeyFileReach reach);

// The key file's bytes, the file made first when it is missing. The folder
// gets `folder_mode` when it is made here, and for a key of the owner only
// whenever the key is made. None when the key can be neither read nor
// made, or the random source fails.
std::optional<std::vector<BYTE>> ReadOrMakeKeyFile(const std::filesystem::path& path, std::size_t size,
                                                   KeyFileReach reach, std::filesystem::perms folder_mode);

// The system's random source (getrandom); false when it fails.
bool SystemRandomBytes(std::span<BYTE> bytes);

}  // namespace kelo::crypto
