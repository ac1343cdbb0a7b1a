#include "engines/internet/settings_key.h"

#include "platform/base/mutex.h"
#include "engines/internet/internet_texts.h"

namespace kelo::internet {

namespace {

kelo::Mutex& BaseLock() {
  static kelo::Mutex lock;
  return lock;
}

std::u16string& Base() KELO_REQUIRES(BaseLock()) {
  static std::u16string base(kDefaultRegistryBase);
  return base;
}

}  // namespace

void SetRegistryBase(std::u16string_view base) {
  kelo::MutexLock guard(BaseLock());
  Base() = base;
}

std::u16string GetRegistryBase() {
  kelo::MutexLock guard(BaseLock());
  return Base();
}

HKEY OpenSettingsKey(std::u16string_view subKey) {
  kelo::MutexLock guard(BaseLock());
  const std::u16string path = Base() + u"\\" + std::u16string(subKey);
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) return key;
  }
  return nullptr;
}

}  // namespace kelo::internet
