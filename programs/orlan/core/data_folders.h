// Where the assignment program finds its files: the installation's data
// folder from the machine's registry and the files of the set in the
// "data" and "conf" folders beside and below it.
#pragma once

#include <filesystem>
#include <string>

namespace kelo::orlan {

inline constexpr char kInstallationKey[] = "SOFTWARE\\Quorvane\\KeloAssign plus";
inline constexpr char kDataPathValue[] = "BaseDataPath";

// The value "BaseDataPath" of the installation key; an empty path when the
// key or the value is missing or the value is empty.
std::filesystem::path ReadBaseDataPath();

// The first of base/../data, base/data, base/../conf, base/conf that holds
// the file (the name up to a "#", which addresses a member of an archive),
// joined with the whole name; an empty path for an empty base or when none
// holds it.
std::filesystem::path FindDataOrConfFile(const std::string& name, const std::filesystem::path& base);

}  // namespace kelo::orlan
