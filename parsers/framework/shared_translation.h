// The translations of the texts a parser module shares with others (the
// captions of its records, the names of its stages): a module registers
// those of the ids it does not word itself, so that a text of its own is
// never replaced by another module's translation.
//
//   constexpr auto kEnglish = kelo::parsers::SharedTranslation(kSharedEnglish, kOwnTexts);
//   kelo::com::detail::TranslationRegistrar registrar{kelo::com::kLanguageEnglish, kEnglish.entries.data(),
//                                                     kEnglish.count};
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/com/module_resources.h"

namespace kelo::parsers {

template <std::size_t N>
struct TranslationTable {
  std::array<kelo::com::StringEntry, N> entries{};
  std::size_t count = 0;
};

namespace detail {
constexpr bool Worded(std::span<const kelo::com::StringEntry> own, UINT id) {
  for (const kelo::com::StringEntry& entry : own)
    if (entry.id == id) return true;
  return false;
}
}  // namespace detail

// The shared translations without the ids of `own`.
template <std::size_t kShared>
constexpr TranslationTable<kShared> SharedTranslation(const kelo::com::StringEntry (&shared)[kShared],
                                                      std::span<const kelo::com::StringEntry> own = {}) {
  TranslationTable<kShared> table;
  for (const kelo::com::StringEntry& entry : shared)
    if (!detail::Worded(own, entry.id)) table.entries[table.count++] = entry;
  return table;
}

// The same of two shared tables.
template <std::size_t kFirst, std::size_t kSecond>
constexpr TranslationTable<kFirst + kSecond> SharedTranslations(const kelo::com::StringEntry (&first)[kFirst],
                                                                const kelo::com::StringEntry (&second)[kSecond],
                                                                std::span<const kelo::com::StringEntry> own = {}) {
  TranslationTable<kFirst + kSecond> table;
  for (std::span<const kelo::com::StringEntry> shared : {std::span<const kelo::com::StringEntry>(first),
                                                          std::span<const kelo::com::StringEntry>(second)})
    for (const kelo::com::StringEntry& entry : shared)
      if (!detail::Worded(own, entry.id)) table.entries[table.count++] = entry;
  return table;
}

}  // namespace kelo::parsers

