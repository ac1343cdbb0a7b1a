// How the backup jobs put a file under its final name: written in full
// under a name of its own beside it, then renamed, so that a job that is
// killed never leaves part of a file under a name that says it is whole.
#pragma once

#include <filesystem>

namespace kelo::backup {

// Renames from to to unless something has that name. A file system that
// cannot refuse a replacing rename gets a hard link instead, which refuses
// just the same. False, with errno set, when nothing was renamed.
bool RenameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kelo::backup
