// The folders a test makes a new file in and the mode the file must have
// there (kelo::sys::NewFileMode): a folder of its owner's, and one shared
// with a group (set-group-id).
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace kelo::sys::testing {

struct NewFileModeCase {
  const char* folder;
  std::filesystem::perms folder_mode;
  mode_t file_mode;
};

inline const NewFileModeCase kNewFileModeCases[] = {
    {"own", std::filesystem::perms(0755), 0600},
    {"shared", std::filesystem::perms(02770), 0660},
};

// Makes the case's folder below `parent` with its mode; its path.
inline std::filesystem::path MakeCaseFolder(const std::filesystem::path& parent, const NewFileModeCase& c) {
  const std::filesystem::path folder = parent / c.folder;
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(folder, c.folder_mode);
  return folder;
}

}  // namespace kelo::sys::testing
