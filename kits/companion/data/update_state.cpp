/*
 * Keeps one 32-bit number in the current user's registry, by which the updater tells the
 * controller that the set is ready. UpdateDatabaseSet writes 1 as its last step.
 */
#include "kits/companion/data/update_state.h"

#include <cstring>

#include "platform/registry/registry.h"

namespace kelo::controller::data {
namespace {

constexpr const char16_t* kStateKey = u"SOFTWARE\\Quorvane\\KeloAssign plus\\Database";
constexpr const char16_t* kStateValue = u"DBUpdState";

}  // namespace

std::uint32_t ReadUpdateState() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kStateKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD type = REG_NONE;
  DWORD state = 0;
  // Goes in as the room in state and comes back as the bytes stored; a larger value makes the
  // query fail.
  DWORD size = sizeof state;
  const LONG status = RegQueryValueExW(key, kStateValue, nullptr, &type, reinterpret_cast<BYTE*>(&state), &size);
  RegCloseKey(key);
  // A value of another type or size counts as missing, so it is never misread as "ready".
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof state) return 0;
  return state;
}

bool WriteUpdateState(std::uint32_t state) {
  HKEY key = nullptr;
  // Opens the key if it exists and makes it otherwise.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kStateKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const DWORD value = state;
  const LONG status =
      RegSetValueExW(key, kStateValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

}  // namespace kelo::controller::data
