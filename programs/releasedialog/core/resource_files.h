// Where the release dialog finds its resource archives and data files: a
// few fixed places relative to the program's folder, so that an installed
// program and one run from its build tree find the same files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelo::release {

struct ResourcePlaces {
  std::filesystem::path program_folder;
  std::filesystem::path working_folder;
};

// The places of the program that was started as `program` (the folder
// lookup of the label program) in the current working folder.
ResourcePlaces PlacesOfProgram(std::string_view program);

// The location with the first folder that holds the file the location
// names (the part before "#"), the "#..." part kept; empty when none does.
// The program's own folder and its "Resources" folder come before "Data".
std::string FindResourceFile(std::string_view location, const ResourcePlaces& places);

// The name below the first of data/ and conf/ next to or inside the base
// folder that holds it; empty when none does or the base is empty.
std::string FindDataFile(std::string_view name, const std::filesystem::path& base_folder);

}  // namespace kelo::release
