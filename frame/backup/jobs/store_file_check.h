// Whether a file of a backup is whole as a store file of its kind, read as
// a reader of the file reads it: its header and directory, every storage,
// every stream to its end, every property of every property set, and the
// class of its root. A backup without a manifest has nothing else that
// vouches for its files.
//
// The file is opened through its wide name, read only, with writers shut
// out; nothing of it changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelo::backup {

// Empty when the file at path is whole and its root has one of the
// classes (texts in braces); else why not, in the user's words, to follow
// "Cannot restore [<path>]: " (a root of another class: "it is no <kind>").
std::string StoreFileFault(const std::filesystem::path& path, const std::string& kind,
                           const std::vector<const char*>& classes);

}  // namespace kelo::backup
