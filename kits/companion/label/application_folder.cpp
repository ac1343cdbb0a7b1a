/*
 * Finds the program's folder by trying sources in a fixed order and returning the first that
 * answers. The named variable and an absolute program path are taken without looking at the disk,
 * while the current folder and PATH count only if the file is really there. An empty result means
 * that nothing matched.
 */
#include "kits/companion/label/application_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kelo::label {
namespace {

namespace fs = std::filesystem;

std::string FolderOf(const fs::path& path) { return path.parent_path().string(); }

// The error_code form turns a path that cannot be examined into false instead of an exception, so
// the search simply goes on.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// An unset variable and one set to nothing look the same to the callers: both give an empty text.
std::string Environment(std::string_view name) {
  const char* value = name.empty() ? nullptr : std::getenv(std::string(name).c_str());
  return value != nullptr ? value : "";
}

std::string SearchPath(const fs::path& program) {
  const std::string path = Environment("PATH");
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find(':', start);
    const std::string folder = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty piece is skipped, so "/a::/b" tries /a and then /b, not the current folder.
    if (!folder.empty() && IsFile(fs::path(folder) / program)) return FolderOf(fs::path(folder) / program);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

std::string FindApplicationFolder(std::string_view program, std::string_view current_folder,
                                  std::string_view variable) {
  if (std::string named = Environment(variable); !named.empty()) return named;
  const fs::path path(program);
  if (program.empty()) return {};
  if (path.is_absolute()) return FolderOf(path);
  // An empty current folder stands for the root, as the starters mean it.
  const fs::path candidate = fs::path(current_folder.empty() ? "/" : std::string(current_folder)) / path;
  if (IsFile(candidate)) return FolderOf(candidate);
  return SearchPath(path);
}

}  // namespace kelo::label
