/*
 * Finds and creates keys by folded name and splits paths into the parts that callers walk one by
 * one.
 */
#include "platform/registry/registry_key.h"

#include "platform/text/code_page.h"

namespace kelo::registry {

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = text::ToUpperWide(c);
  return folded;
}

RegistryKey* RegistryKey::Find(std::u16string_view child) const {
  auto it = subkeys.find(FoldName(child));
  return it == subkeys.end() ? nullptr : it->second.get();
}

RegistryKey& RegistryKey::Child(std::u16string_view child, bool* created) {
  // Indexing inserts an empty slot when the name is new, so a null slot means "just created" and
  // must be filled before returning.
  auto& slot = subkeys[FoldName(child)];
  if (created) *created = !slot;
  if (!slot) {
    slot = std::make_unique<RegistryKey>();
    slot->name = std::u16string(child);
  }
  return *slot;
}

std::vector<std::u16string> SplitPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    // Skips empty parts: "\A\\B\" gives {A, B}, and an empty path gives none.
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace kelo::registry
