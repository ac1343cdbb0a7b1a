#include "engines/internet/settings_key.h"

#include <mutex>

#include "engines/internet/internet_texts.h"

namespace kelo::internet {

namespace {

std::mutex& BaseLock() {
  static std::mutex lock;
  return lock;
}

std::u16string& Base() {
  static std::u16string base(kDefaultRegistryBase);
  return base;
}

}  // namespace

void SetRegistryBase(std::u16string_view base) {
  std::lock_guard guard(BaseLock());
  Base() = base;
}

std::u16string GetRegistryBase() {
  std::lock_guard guard(BaseLock());
  return Base();
}

HKEY OpenSettingsKey(std::u16string_view subKey) {
  std::lock_guard guard(BaseLock());
  const std::u16string path = Base() + u"\\" + std::u16string(subKey);
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) return key;
  }
  return nullptr;
}

}  // namespace kelo::internet
