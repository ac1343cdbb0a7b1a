/*
 * Reads one text value of a maker from HKEY_LOCAL_MACHINE; a missing key, another type than
 * REG_SZ, a size of zero or a failed read gives the empty string.
 */
#include "devices/module_shell/maker_settings.h"

#include <vector>

#include "platform/registry/registry.h"

namespace kelo::devices::shell {

std::string MakerSetting(const char* maker_word, const char* value_name) {
  std::string path = std::string("Software\\Quorvane\\Kelo\\Devices\\") + maker_word;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0;
  DWORD size = 0;
  std::string text;
  if (RegQueryValueExA(key, value_name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
      size > 0) {
    // The registry may hold a text without its closing zero; the extra zero byte ends it then.
    std::vector<char> buffer(size + 1, 0);
    if (RegQueryValueExA(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      text = buffer.data();
  }
  RegCloseKey(key);
  return text;
}

}  // namespace kelo::devices::shell
