// File work that the workers share: listing a folder, comparing ages and
// copying a file so that its target is never left half-written.
#pragma once

#include <filesystem>
#include <vector>

namespace kelo::app::workers {

// The files (no folders) of a folder whose names end in the suffix (empty:
// every file), sorted by name; none for a folder that cannot be read.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, const char* suffix);

// True when the source exists and the target is missing or older.
bool IsNewer(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies the source over the target through a temporary file beside the
// target, which replaces it in one step once its bytes are on the medium;
// the target's folders are made. False when anything failed; the target is
// then as it was. The rename itself reaches the medium with the folder's
// next sync (kelo::sys::SyncFolderOf).
bool CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace kelo::app::workers
