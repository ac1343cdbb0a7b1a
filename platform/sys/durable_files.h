// What a file operation did, on the medium: a file's bytes, and a folder's
// names (a file made, renamed or removed in it), survive a power cut once
// these answer true. A caller that removes the last other copy of what a
// file holds first makes the file and its name durable.
#pragma once

#include <filesystem>

namespace kelo::sys {

// fsync(2) of the file at `path`; false with errno when it cannot be
// opened or synced.
bool SyncFile(const std::filesystem::path& path);

// fsync(2) of the folder itself (the working folder for an empty path);
// false with errno.
bool SyncFolder(const std::filesystem::path& folder);

// SyncFolder of the folder that holds `path`.
bool SyncFolderOf(const std::filesystem::path& path);

}  // namespace kelo::sys
