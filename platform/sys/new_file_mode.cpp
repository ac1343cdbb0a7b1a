#include "platform/sys/new_file_mode.h"

#include <sys/stat.h>

namespace kelo::sys {

mode_t NewFileMode(const std::filesystem::path& folder) {
  struct stat status {};
  const bool shared =
      ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISGID) != 0;
  return shared ? S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP : S_IRUSR | S_IWUSR;
}

mode_t NewFileModeFor(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return NewFileMode(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace kelo::sys
