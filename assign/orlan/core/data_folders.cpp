/*
 * Reads the installation's base folder from the machine's registry and looks a file up in the data
 * and conf folders around it. Failure is an empty path at both steps, so an unread base simply
 * finds nothing.
 */
#include "assign/orlan/core/data_folders.h"

#include <array>
#include <system_error>

#include "platform/registry/registry.h"

namespace kelo::orlan {

std::filesystem::path ReadBaseDataPath() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kInstallationKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0;
  DWORD size = 0;
  std::string value;
  if (RegQueryValueExA(key, kDataPathValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // The spare byte keeps the text terminated even when the value was stored without a NUL.
    value.assign(size + 1, '\0');
    if (RegQueryValueExA(key, kDataPathValue, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
      value.clear();
  }
  RegCloseKey(key);
  return std::filesystem::path(std::string(value.c_str()));
}

std::filesystem::path FindDataOrConfFile(const std::string& name, const std::filesystem::path& base) {
  if (base.empty()) return {};
  // Only the part before '#' must exist on disk: "a.zip#b.png" is tested as "a.zip" but returned
  // whole.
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
