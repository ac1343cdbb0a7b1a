/*
 * Searches a fixed order of folders for a file and answers with the first place that holds it, or
 * with an empty string. FindResourceFile() and FindDataFile() only choose the folders and their
 * order; FirstHolding() does the search for both.
 */
#include "programs/releasedialog/core/resource_files.h"

#include <array>
#include <system_error>

#include "kits/companion/label/application_folder.h"

namespace kelo::release {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
  // With the error_code overload a folder that is missing or cannot be read counts as a miss
  // instead of throwing, and the search goes on.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Without a "#", find() gives npos and substr() returns the whole location.
std::string_view FileOf(std::string_view location) { return location.substr(0, location.find('#')); }

std::string Joined(const fs::path& folder, std::string_view location) {
  return (folder / fs::path(std::string(location))).string();
}

// The "#..." part is no file name: it is kept out of the path the folder
// is tested with and put back into the answer.
template <std::size_t kCount>
std::string FirstHolding(const std::array<fs::path, kCount>& folders, std::string_view location) {
  const fs::path file{std::string(FileOf(location))};
  // An empty folder is skipped because joining it would leave a relative path, which is looked up
  // in the current working folder.
  for (const fs::path& folder : folders)
    if (!folder.empty() && IsFile(folder / file)) return Joined(folder, location);
  return {};
}

}  // namespace

ResourcePlaces PlacesOfProgram(std::string_view program) {
  std::error_code error;
  const fs::path working = fs::current_path(error);
  return {kelo::label::FindApplicationFolder(program, "", ""), error ? fs::path() : working};
}

std::string FindResourceFile(std::string_view location, const ResourcePlaces& places) {
  const fs::path& program = places.program_folder;
  // An unknown program folder must not turn into places below the root.
  if (program.empty()) return FirstHolding(std::array<fs::path, 1>{places.working_folder}, location);
  // The order decides when several folders hold the file. For a program folder build/bin/app the
  // last four are build/Resources, build/Data, build/bin/Resources and build/bin/Data.
  const std::array<fs::path, 8> folders{program,
                                        program / "Resources",
                                        program / "Data",
                                        places.working_folder,
                                        program / ".." / ".." / "Resources",
                                        program / ".." / ".." / "Data",
                                        program / ".." / "Resources",
                                        program / ".." / "Data"};
  return FirstHolding(folders, location);
}

std::string FindDataFile(std::string_view name, const fs::path& base_folder) {
  if (base_folder.empty()) return {};
  const std::array<fs::path, 4> folders{base_folder / ".." / "data", base_folder / "data",
                                        base_folder / ".." / "conf", base_folder / "conf"};
  return FirstHolding(folders, name);
}

}  // namespace kelo::release
