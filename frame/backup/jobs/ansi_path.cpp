/*
 * Gives the text of a path after conversion by AnsiPath.
 */
#include "frame/backup/jobs/ansi_path.h"

namespace kelo::backup {

std::string ShownPath(const std::filesystem::path& native) {
  return kelo::corelib::AnsiPath(native.string()).GetString();
}

}  // namespace kelo::backup
