// The in-memory form of a hive: a tree of keys, each with its values.
// Children and values are held under their folded (upper-case) names, so
// lookups ignore case and iteration runs in the enumeration order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::registry {

std::u16string FoldName(std::u16string_view name);

struct RegistryValue {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct RegistryKey {
  std::u16string name;
  std::map<std::u16string, std::unique_ptr<RegistryKey>> subkeys;
  std::map<std::u16string, RegistryValue> values;

  RegistryKey* Find(std::u16string_view child) const;
  // The existing child of that name, or a new one.
  RegistryKey& Child(std::u16string_view child, bool* created = nullptr);
};

// A key path split at "\"; empty parts ("a\\b", a trailing "\") are dropped.
std::vector<std::u16string> SplitPath(std::u16string_view path);

}  // namespace kelo::registry
