// What a program's first start left open to other accounts below a folder:
// a test starts the program under an open file mode mask (022) and expects
// none of the files and folders it made to give others any access.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace kelo::sys::testing {

// Sets the process's file mode mask for as long as it lives; a child the
// test starts meanwhile inherits it.
class ScopedMask {
 public:
  explicit ScopedMask(mode_t mask) : kept_(::umask(mask)) {}
  ~ScopedMask() { ::umask(kept_); }
  ScopedMask(const ScopedMask&) = delete;
  ScopedMask& operator=(const ScopedMask&) = delete;

 private:
  mode_t kept_;
};

// One line "<path inside the folder> <mode in octal>" for every file and
// folder below it (links aside) that others may read, write or enter, in
// the folder's order; empty when there is none.
inline std::string OpenToOthers(const std::filesystem::path& folder) {
  std::ostringstream open;
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    struct stat status {};
    if (::lstat(entry->path().c_str(), &status) != 0 || S_ISLNK(status.st_mode)) continue;
    if ((status.st_mode & S_IRWXO) != 0)
      open << entry->path().lexically_relative(folder).string() << " " << std::oct << (status.st_mode & 07777)
           << std::dec << "\n";
  }
  return open.str();
}

}  // namespace kelo::sys::testing
