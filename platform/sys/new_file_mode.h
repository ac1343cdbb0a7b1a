// The mode of a file the programs make for themselves (a store file, a
// record, a restored file): its owner's alone, and its group's too in a
// folder the installation shares with a group (set-group-id, as the
// folders of a profile for all users are), as a file takes the access of
// its folder; never anything for others. Handed to open(2), it is masked
// by the process's umask like any mode.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace kelo::sys {

// 0600, or 0660 when `folder` is a set-group-id folder; a folder that
// cannot be looked at counts as the owner's own.
mode_t NewFileMode(const std::filesystem::path& folder);

// The mode of a new file at `path`, by its folder (the working folder for a
// bare name).
mode_t NewFileModeFor(const std::filesystem::path& path);

}  // namespace kelo::sys
