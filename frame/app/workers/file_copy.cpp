#include "frame/app/workers/file_copy.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/sys/durable_files.h"

namespace kelo::app::workers {

namespace fs = std::filesystem;

std::vector<fs::path> ListFiles(const fs::path& folder, const char* suffix) {
  std::vector<fs::path> files;
  std::error_code error;
  const std::string ending = suffix ? suffix : "";
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind_error;
    if (!entry->is_regular_file(kind_error)) continue;
    const std::string name = entry->path().filename().string();
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool IsNewer(const fs::path& source, const fs::path& target) {
  std::error_code error;
  const fs::file_time_type source_time = fs::last_write_time(source, error);
  if (error) return false;
  const fs::file_time_type target_time = fs::last_write_time(target, error);
  return error || target_time < source_time;
}

bool CopyReplacing(const fs::path& source, const fs::path& target) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) return false;
  const fs::path part = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".part");
  if (!fs::copy_file(source, part, fs::copy_options::overwrite_existing, error) || error) {
    fs::remove(part, error);
    return false;
  }
  // The copy keeps the source's age, so that it counts as up to date.
  fs::last_write_time(part, fs::last_write_time(source, error), error);
  // Its bytes on the medium before it takes the target's place, so that a
  // power cut leaves the old target or the whole new one.
  if (kelo::sys::SyncFile(part)) {
    fs::rename(part, target, error);
    if (!error) return true;
  }
  fs::remove(part, error);
  return false;
}

}  // namespace kelo::app::workers
