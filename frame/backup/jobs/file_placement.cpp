/*
 * Gives a file its final name without replacing another, by renameat2 or else by link and unlink.
 */
#include "frame/backup/jobs/file_placement.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace kelo::backup {

bool RenameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EEXIST returns here with errno intact; PlaceCopy tests for it.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  (void)unlink(from.c_str());
  // True even if unlink failed: to is in place, from merely remains a second name.
  return true;
}

}  // namespace kelo::backup
