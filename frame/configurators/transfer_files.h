// The file operations of the configurator sources and targets, on paths
// of the file system (UTF-8). Received files are read, never created or
// changed; written files are private to the user and appear whole or not
// at all. No operation follows a link that stands where a file is asked
// for.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::configurators {

// A received file is never larger; a larger one is not read.
inline constexpr std::size_t kMaxTransferFileBytes = 256u * 1024 * 1024;

struct FoundFile {
  std::string path;
  std::time_t time = 0;  // last written, which a user can see and set
};

// Whether the path names an existing folder (a link to one counts).
bool IsExistingFolder(const std::string& path);
// The regular files (not links) directly in `folder` whose name equals
// `name` without regard to case.
std::vector<FoundFile> FindFiles(const std::string& folder, const std::string& name);
// The whole regular file, opened read-only without following a link; none
// when it cannot be read or exceeds kMaxTransferFileBytes.
std::optional<std::vector<BYTE>> ReadFileNoFollow(const std::string& path);
// Writes a new 0600 temporary file in `path`'s folder and renames it over
// `path` once written and flushed; a link standing at `path` is replaced,
// never followed. False, with nothing left behind, on any failure.
bool WriteFileAtomically(const std::string& path, std::span<const BYTE> bytes);
// A new 0600 file "<stem>.XXXXXX.tmp" in the folder (made when missing)
// with the bytes; its path, or empty (nothing left behind) on failure.
std::string WriteTemporaryFile(const std::string& folder, const std::string& stem, std::span<const BYTE> bytes);
// The last part of a path, "" for one that names no file ("", ".", "..").
std::string LastNamePart(const std::string& path);
// Moves the file to `target` in one rename when it can, else copies it
// through a temporary file beside the target and leaves the file. With
// `replace` false an existing target is kept and the call succeeds.
bool MoveOrCopyFile(const std::string& path, const std::string& target, bool move, bool replace);

}  // namespace kelo::configurators
