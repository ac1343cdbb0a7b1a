/*
 * Finds instrument images and documents by name and copies chosen files into a folder. Apart from
 * an absolute image path, a value is cut down to its last part before it is joined to a folder,
 * and a miss is an empty path. File system queries take an error_code, so a query that fails
 * counts as a no and does not throw.
 */
#include "programs/orlan/core/instrument_files.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace kelo::orlan {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxSuffix = 9999;

bool IsFile(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

fs::path NumberedName(const fs::path& name, int number) {
  if (number < 2) return name;
  return name.stem().string() + " (" + std::to_string(number) + ")" + name.extension().string();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Compares what the paths refer to, not their spelling, so a symbolic link to the folder counts
  // as the same folder. An error, such as a missing folder, counts as different.
  return fs::equivalent(a, b, error);
}

}  // namespace

fs::path EnsureDataFolder(const fs::path& data_folder, const std::string& name) {
  if (data_folder.empty() || name.empty()) return {};
  const fs::path folder = data_folder / name;
  std::error_code error;
  fs::create_directories(folder, error);
  // The folder's presence decides, not the result of the creation: a folder that was there already
  // is accepted, and a plain file of that name gives an empty path.
  return fs::is_directory(folder, error) ? folder : fs::path();
}

std::string BareFileName(const std::string& value) {
  const std::size_t slash = value.find_last_of("\\/");
  return slash == std::string::npos ? value : value.substr(slash + 1);
}

fs::path GetInstrumentImagePath(const std::string& value, const ImageFolders& folders) {
  if (value.empty()) return {};
  if (fs::path(value).is_absolute()) return IsFile(value) ? fs::path(value) : fs::path();
  const std::string name = BareFileName(value);
  if (name.empty() || name == "." || name == "..") return {};
  // An unset folder gives an empty candidate, which IsFile turns down. Joined to the name it would
  // become a relative path and search the working directory.
  const std::array<fs::path, 3> candidates = {
      folders.configured.empty() ? fs::path() : folders.configured / name,
      folders.program.empty() ? fs::path() : folders.program / kImageFolder / name,
      folders.program.empty() ? fs::path() : (folders.program / ".." / ".." / kImageFolder / name).lexically_normal()};
  for (const fs::path& candidate : candidates) {
    if (IsFile(candidate)) return candidate;
  }
  return {};
}

fs::path GetInstrumentDocumentPath(const fs::path& data_folder, const std::string& name) {
  const std::string bare = BareFileName(name);
  if (data_folder.empty() || bare.empty() || bare == "." || bare == "..") return {};
  const fs::path path = data_folder / kDocumentFolder / bare;
  return IsFile(path) ? path : fs::path();
}

CopiedFile CopyFileTo(const fs::path& source, const fs::path& folder) {
  if (!IsFile(source)) return {{}, "File " + source.string() + " does not exist!"};
  if (SameFolder(source.parent_path(), folder)) return {source, {}};
  // The working name is the process's own, so two programs copying the
  // same file never write into each other's copy.
  const fs::path working = folder / ("." + source.filename().string() + "." + std::to_string(::getpid()) + ".part");
  std::error_code error;
  fs::copy_file(source, working, fs::copy_options::overwrite_existing, error);
  if (error) {
    fs::remove(working, error);
    return {{}, "Copy of " + source.string() + " failed: " + error.message()};
  }
  // link() refuses a taken name, where a rename would replace it.
  for (int number = 1; number <= kMaxSuffix; ++number) {
    const fs::path target = folder / NumberedName(source.filename(), number);
    // The hard link gives the finished copy a second name in one step, so removing the working
    // name leaves the file in place. Both names lie in one folder because a hard link cannot cross
    // file systems.
    if (::link(working.c_str(), target.c_str()) == 0) {
      fs::remove(working, error);
      return {target, {}};
    }
    if (errno != EEXIST) {
      const std::string reason = std::strerror(errno);
      fs::remove(working, error);
      return {{}, "Copy of " + source.string() + " failed: " + reason};
    }
  }
  fs::remove(working, error);
  return {{}, "Copy of " + source.string() + " failed: every name is taken"};
}

}  // namespace kelo::orlan
