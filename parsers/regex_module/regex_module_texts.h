// The texts every regex parser module carries besides its own name (id 100):
// the names of the cycle states and the captions and formats of the record's
// process data, in the French build's words, with their English and German
// translations. They are loaded when a record is written and so become the
// captions and formats stored in the record, in the interface language.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "parsers/framework/shared_translation.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::regex {

inline constexpr kelo::com::StringEntry kModuleTexts[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nInconnu"},
    {20100, u"Param\u00E8tres"},
    {20101, u"D\u00E9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00E9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00E9sultat"},
    {20107, u"Code anom."},
    {20110, u"Num\u00E9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

// The same in English and German where a language words them otherwise.
inline constexpr kelo::com::StringEntry kModuleTextsEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
    {20100, u"Parameters"},
    {20101, u"Start"},
    {20102, u"End"},
    {20103, u"Duration"},
    {20104, u"State"},
    {20105, u"Programme"},
    {20106, u"Result"},
    {20107, u"Fault code"},
    {20110, u"Batch number"},
    {20201, u"%d/%m/%Y %H:%M:%S"},
    {20202, u"%d/%m/%Y %H:%M:%S"},
};
inline constexpr kelo::com::StringEntry kModuleTextsGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {20100, u"Parameter"},
    {20101, u"Beginn"},
    {20102, u"Ende"},
    {20103, u"Dauer"},
    {20104, u"Zustand"},
    {20105, u"Programm"},
    {20106, u"Ergebnis"},
    {20107, u"Fehlercode"},
    {20110, u"Chargennummer"},
};

// The result words a few modules carry as well.
inline constexpr kelo::com::StringEntry kResultWords[] = {
    {20601, u"OK"},
    {20602, u"NOK"},
    {20603, u"Inconnu"},
    {20604, u"Erreur: %lu"},
};

// "OK" and "NOK" are the same in every language.
inline constexpr kelo::com::StringEntry kResultWordsEnglish[] = {{20603, u"Unknown"}, {20604, u"Error: %lu"}};
inline constexpr kelo::com::StringEntry kResultWordsGerman[] = {{20603, u"Unbekannt"}, {20604, u"Fehler: %lu"}};

// A module's whole string table: its name, then the shared texts (and,
// where the module carries them, the result words).
template <bool kWithResultWords = false>
constexpr auto ModuleStringTable(const char16_t* module_name) {
  constexpr std::size_t kShared = std::size(kModuleTexts);
  constexpr std::size_t kWords = kWithResultWords ? std::size(kResultWords) : 0;
  std::array<kelo::com::StringEntry, 1 + kShared + kWords> table{};
  table[0] = {100, module_name};
  for (std::size_t i = 0; i < kShared; ++i) table[1 + i] = kModuleTexts[i];
  for (std::size_t i = 0; i < kWords; ++i) table[1 + kShared + i] = kResultWords[i];
  return table;
}

// A module's string table with texts of its own, each replacing the shared
// text of its id (a module whose stages have names of their own, say) or
// added to them.
template <std::size_t kOwn, bool kWithResultWords = false>
struct OwnStringTable {
  static constexpr std::size_t kShared = std::size(kModuleTexts);
  static constexpr std::size_t kWords = kWithResultWords ? std::size(kResultWords) : 0;
  std::array<kelo::com::StringEntry, 1 + kShared + kWords + kOwn> entries{};
  std::size_t count = 0;
};

template <bool kWithResultWords = false, std::size_t kOwn>
constexpr auto ModuleStringTable(const char16_t* module_name, const kelo::com::StringEntry (&own)[kOwn]) {
  OwnStringTable<kOwn, kWithResultWords> table;
  auto replaced = [&own](UINT id) {
    for (const kelo::com::StringEntry& entry : own) {
      if (entry.id == id) return true;
    }
    return false;
  };
  table.entries[table.count++] = {100, module_name};
  for (const kelo::com::StringEntry& entry : kModuleTexts) {
    if (!replaced(entry.id)) table.entries[table.count++] = entry;
  }
  for (std::size_t i = 0; i < table.kWords; ++i) {
    if (!replaced(kResultWords[i].id)) table.entries[table.count++] = kResultWords[i];
  }
  for (const kelo::com::StringEntry& entry : own) table.entries[table.count++] = entry;
  return table;
}

}  // namespace kelo::parsers::regex

// The translations of the shared texts the module does not word itself
// (with the result words where it carries them), for the macros below;
// `english` and `german` are the joined tables.
#define KELO_REGEX_MODULE_TRANSLATION_TABLES_(english, german)                                                  \
  static constexpr auto kelo_regex_module_english_ = english;                                                 \
  static ::kelo::com::detail::TranslationRegistrar kelo_regex_module_english_table_{                          \
      ::kelo::com::kLanguageEnglish, kelo_regex_module_english_.entries.data(), kelo_regex_module_english_.count}; \
  static constexpr auto kelo_regex_module_german_ = german;                                                   \
  static ::kelo::com::detail::TranslationRegistrar kelo_regex_module_german_table_{                           \
      ::kelo::com::kLanguageGerman, kelo_regex_module_german_.entries.data(), kelo_regex_module_german_.count}
#define KELO_REGEX_MODULE_TRANSLATIONS_(own)                                                                       \
  KELO_REGEX_MODULE_TRANSLATION_TABLES_(                                                                        \
      ::kelo::parsers::SharedTranslation(::kelo::parsers::regex::kModuleTextsEnglish, own),                     \
      ::kelo::parsers::SharedTranslation(::kelo::parsers::regex::kModuleTextsGerman, own))
#define KELO_REGEX_MODULE_TRANSLATIONS_WITH_RESULT_WORDS_(own)                                                     \
  KELO_REGEX_MODULE_TRANSLATION_TABLES_(                                                                        \
      ::kelo::parsers::SharedTranslations(::kelo::parsers::regex::kModuleTextsEnglish,                          \
                                          ::kelo::parsers::regex::kResultWordsEnglish, own),                    \
      ::kelo::parsers::SharedTranslations(::kelo::parsers::regex::kModuleTextsGerman,                           \
                                          ::kelo::parsers::regex::kResultWordsGerman, own))

// The translations of a module with texts of its own that it words in
// `english` and `german` (arrays of some of the ids of `own`), then the
// shared ones given, which leave the rest of its own texts alone.
#define KELO_REGEX_MODULE_OWN_TRANSLATIONS_(english, german, shared_english, shared_german)                      \
  static constexpr std::span<const ::kelo::com::StringEntry> kelo_regex_module_built_in_{                       \
      kelo_regex_module_strings_.entries.data(), kelo_regex_module_strings_.count};                             \
  KELO_PARSER_TRANSLATION_NAMED(kelo_regex_module_english_, ::kelo::com::kLanguageEnglish,                      \
                                kelo_regex_module_built_in_, english, shared_english);                          \
  KELO_PARSER_TRANSLATION_NAMED(kelo_regex_module_german_, ::kelo::com::kLanguageGerman,                        \
                                kelo_regex_module_built_in_, german, shared_german)

// Registers a module's whole string table for the module that expands it:
//   KELO_REGEX_MODULE_STRINGS(u"Acme parser");
#define KELO_REGEX_MODULE_STRINGS(module_name)                                                            \
  static constexpr auto kelo_regex_module_strings_ = ::kelo::parsers::regex::ModuleStringTable(module_name); \
  static ::kelo::com::detail::StringTableRegistrar kelo_regex_module_string_table_{                        \
      kelo_regex_module_strings_.data(), kelo_regex_module_strings_.size()};                                \
  KELO_REGEX_MODULE_TRANSLATIONS_({})

// The same with the result words:
//   KELO_REGEX_MODULE_STRINGS_WITH_RESULT_WORDS(u"Acme parser");
#define KELO_REGEX_MODULE_STRINGS_WITH_RESULT_WORDS(module_name)                                            \
  static constexpr auto kelo_regex_module_strings_ = ::kelo::parsers::regex::ModuleStringTable<true>(module_name); \
  static ::kelo::com::detail::StringTableRegistrar kelo_regex_module_string_table_{                        \
      kelo_regex_module_strings_.data(), kelo_regex_module_strings_.size()};                                \
  KELO_REGEX_MODULE_TRANSLATIONS_WITH_RESULT_WORDS_({})

// A module's string table with texts of its own, registered.
#define KELO_REGEX_MODULE_OWN_TABLE_(with_result_words, module_name, own)                                       \
  static constexpr auto kelo_regex_module_strings_ =                                                             \
      ::kelo::parsers::regex::ModuleStringTable<with_result_words>(module_name, own);                            \
  static ::kelo::com::detail::StringTableRegistrar kelo_regex_module_string_table_{                              \
      kelo_regex_module_strings_.entries.data(), kelo_regex_module_strings_.count}

// Registers a module's string table with texts of its own, some of which it
// translates (`own`, `english` and `german` arrays of kelo::com::StringEntry),
// and the result words:
//   KELO_REGEX_MODULE_OWN_STRINGS(u"Acme parser", kAcmeTexts, kAcmeEnglish, kAcmeGerman);
#define KELO_REGEX_MODULE_OWN_STRINGS(module_name, own, english, german)                                    \
  KELO_REGEX_MODULE_OWN_TABLE_(true, module_name, own);                                                     \
  KELO_REGEX_MODULE_OWN_TRANSLATIONS_(                                                                      \
      english, german,                                                                                      \
      ::kelo::parsers::SharedTranslations(::kelo::parsers::regex::kModuleTextsEnglish,                      \
                                          ::kelo::parsers::regex::kResultWordsEnglish, own),                \
      ::kelo::parsers::SharedTranslations(::kelo::parsers::regex::kModuleTextsGerman,                       \
                                          ::kelo::parsers::regex::kResultWordsGerman, own))

// The same without the result words:
//   KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"Acme parser", kAcmeTexts, kAcmeEnglish, kAcmeGerman);
#define KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(module_name, own, english, german)                    \
  KELO_REGEX_MODULE_OWN_TABLE_(false, module_name, own);                                                    \
  KELO_REGEX_MODULE_OWN_TRANSLATIONS_(                                                                      \
      english, german, ::kelo::parsers::SharedTranslation(::kelo::parsers::regex::kModuleTextsEnglish, own), \
      ::kelo::parsers::SharedTranslation(::kelo::parsers::regex::kModuleTextsGerman, own))

// The same with texts of its own that no language words otherwise:
//   KELO_REGEX_MODULE_OWN_STRINGS_ONLY(u"Acme parser", kAcmeTexts);
#define KELO_REGEX_MODULE_OWN_STRINGS_ONLY(module_name, own) \
  KELO_REGEX_MODULE_OWN_TABLE_(false, module_name, own);     \
  KELO_REGEX_MODULE_TRANSLATIONS_(own)
