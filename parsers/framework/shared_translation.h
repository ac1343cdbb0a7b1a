// The translations of the texts a parser module shares with others (the
// captions of its records, the names of its stages): a module registers
// those of the ids it does not word itself, so that a text of its own is
// never replaced by another module's translation.
//
//   constexpr auto kEnglish = kelo::parsers::SharedTranslation(kSharedEnglish, kOwnTexts);
//   kelo::com::detail::TranslationRegistrar registrar{kelo::com::kLanguageEnglish, kEnglish.entries.data(),
//                                                     kEnglish.count};
//
// or, where the module translates texts of its own too, joins its own
// translations with the shared ones (ModuleTranslation below).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

#include "platform/com/module_resources.h"

namespace kelo::parsers {

template <std::size_t N>
struct TranslationTable {
  std::array<kelo::com::StringEntry, N> entries{};
  std::size_t count = 0;
};

namespace detail {
// The position of the entry of `id`, entries.size() when there is none (a
// position, since the address of a module's table is no constant to compare).
constexpr std::size_t Find(std::span<const kelo::com::StringEntry> entries, UINT id) {
  std::size_t at = 0;
  while (at < entries.size() && entries[at].id != id) ++at;
  return at;
}
constexpr bool Worded(std::span<const kelo::com::StringEntry> own, UINT id) { return Find(own, id) < own.size(); }
constexpr std::size_t Lines(const char16_t* text) {
  std::size_t lines = 1;
  for (; *text; ++text) lines += *text == u'\n';
  return lines;
}
// Whether two texts hold the same conversions ("%u", "%d") in the same
// order: a text the module formats a value with must take the same
// arguments in every language.
constexpr bool SameConversions(const char16_t* a, const char16_t* b) {
  for (;;) {
    while (*a && *a != u'%') ++a;
    while (*b && *b != u'%') ++b;
    if (!*a || !*b) return !*a && !*b;
    if (a[1] != b[1]) return false;
    if (!a[1]) return true;
    a += 2;
    b += 2;
  }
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

namespace detail {
// How many entries a table (an array or a TranslationTable) holds at most,
// and its entries.
template <class Table>
struct Capacity;
template <std::size_t N>
struct Capacity<kelo::com::StringEntry[N]> : std::integral_constant<std::size_t, N> {};
template <std::size_t N>
struct Capacity<TranslationTable<N>> : std::integral_constant<std::size_t, N> {};
constexpr std::span<const kelo::com::StringEntry> Entries(std::span<const kelo::com::StringEntry> entries) {
  return entries;
}
template <std::size_t N>
constexpr std::span<const kelo::com::StringEntry> Entries(const TranslationTable<N>& table) {
  return {table.entries.data(), table.count};
}
}  // namespace detail

// A module's translation in one language: the entries of `tables` (arrays
// or TranslationTables) whose ids the module's built-in table holds, the
// first table that words an id winning. Since a list (the stage names, say) is read by position, a
// translation of one must keep the built-in list's number of lines, and a
// text a value is formatted with must keep its conversions; a table
// evaluated as a constant fails to compile where one does not.
template <class... Tables>
constexpr TranslationTable<(detail::Capacity<std::remove_cv_t<Tables>>::value + ...)> ModuleTranslation(
    std::span<const kelo::com::StringEntry> built_in, const Tables&... tables) {
  TranslationTable<(detail::Capacity<std::remove_cv_t<Tables>>::value + ...)> table;
  auto add = [&](std::span<const kelo::com::StringEntry> entries) {
    for (const kelo::com::StringEntry& entry : entries) {
      const std::size_t original = detail::Find(built_in, entry.id);
      if (original == built_in.size() || detail::Worded({table.entries.data(), table.count}, entry.id)) continue;
      if (detail::Lines(entry.text) != detail::Lines(built_in[original].text))
        throw "a translated list has another number of lines than the built-in one";
      if (!detail::SameConversions(entry.text, built_in[original].text))
        throw "a translated text takes other arguments than the built-in one";
      table.entries[table.count++] = entry;
    }
  };
  (add(detail::Entries(tables)), ...);
  return table;
}

}  // namespace kelo::parsers

// Registers, under the name given (unique in the module), the calling module's
// translation in `language`, made of the tables given as ModuleTranslation
// makes it:
//   KELO_PARSER_TRANSLATION_NAMED(kelo_german_, kelo::com::kLanguageGerman, kStrings, kOwnGerman, kSharedGerman);
#define KELO_PARSER_TRANSLATION_NAMED(name, language, built_in, ...)                                           \
  static constexpr auto name = ::kelo::parsers::ModuleTranslation(built_in, __VA_ARGS__);                      \
  static ::kelo::com::detail::TranslationRegistrar name##_registrar_{language, name.entries.data(), name.count}
