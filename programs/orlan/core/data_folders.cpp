#include "programs/orlan/core/data_folders.h"

#include <array>
#include <system_error>

#include "programs/orlan/core/user_settings.h"

namespace kelo::orlan {

std::filesystem::path ReadBaseDataPath() {
  return std::filesystem::path(ReadMachineText(kInstallationKey, kDataPathValue).value_or(std::string()));
}

std::filesystem::path FindDataOrConfFile(const std::string& name, const std::filesystem::path& base) {
  if (base.empty()) return {};
  const std::string file = name.substr(0, name.find('#'));
  const std::array<std::filesystem::path, 4> folders = {base / ".." / "data", base / "data", base / ".." / "conf",
                                                        base / "conf"};
  for (const std::filesystem::path& folder : folders) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / file, error)) return (folder / name).lexically_normal();
  }
  return {};
}

}  // namespace kelo::orlan
