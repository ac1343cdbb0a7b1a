/*
 * Lists one folder without descending into subfolders and puts each entry through three tests in
 * turn: kind, name ending and age. A test that fails, or a file whose time cannot be read, leaves
 * the file where it is.
 */
#include "programs/kelo/window/old_log_files.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>

namespace kelo::frame {
namespace {

// Compares backwards from the last character. An empty ending matches nothing, so an empty
// extension deletes no file instead of all of them.
bool EndsWithNoCase(const std::string& name, const std::string& ending) {
  if (ending.empty() || name.size() < ending.size()) return false;
  return std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// Creation times have no portable form here: the age counts from the last
// change, so a log that is still written to is never old.
bool IsOld(const std::filesystem::path& file, std::filesystem::file_time_type now) {
  std::error_code error;
  const auto changed = std::filesystem::last_write_time(file, error);
  if (error || changed > now) return false;
  // The division drops the begun day: 29 days and 23 hours give 29 and the file stays, 30 full
  // days give 30 and it goes.
  const auto days = std::chrono::duration_cast<std::chrono::seconds>(now - changed).count() / 86400;
  return days > kLogKeepDays;
}

}  // namespace

int DeleteOldLogFiles(const std::filesystem::path& folder, const std::string& extension,
                      std::filesystem::file_time_type now) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return 0;
  int deleted = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    // is_regular_file follows links, so a link to a regular file passes it and needs the second
    // test.
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    if (!EndsWithNoCase(entry.path().filename().string(), extension) || !IsOld(entry.path(), now)) continue;
    if (std::filesystem::remove(entry.path(), error)) ++deleted;
  }
  return deleted;
}

}  // namespace kelo::frame
