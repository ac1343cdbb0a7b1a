// The module's registry base path and the reader of its settings keys.
// The base is one value for the whole module, guarded by a lock of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace kelo::internet {

void SetRegistryBase(std::u16string_view base);
std::u16string GetRegistryBase();

// Opens base + "\" + sub key for reading under HKEY_LOCAL_MACHINE, else under
// HKEY_CURRENT_USER; null when neither has it. The caller closes the key.
HKEY OpenSettingsKey(std::u16string_view subKey);

}  // namespace kelo::internet
