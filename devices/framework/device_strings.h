// The string-table ids that the device framework asks every device module
// for, and the built-in texts of those ids with their translations. A
// device module registers its string table with KELO_DEVICE_STRING_TABLE,
// which joins its own texts to these (its own win where both name an id)
// and registers the translations of the joined table.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/com/module_resources.h"

namespace kelo::devices {

enum DeviceStringId : UINT {
  IDS_FORMAT_DATE = 10100,
  IDS_FORMAT_DATE_TIME = 10102,
  IDS_FORMAT_HOURS = 10113,
  IDS_MASK_DATE = 10120,
  IDS_MASK_HOURS = 10125,
  IDS_FORMAT_INTEGER = 10130,
  IDS_MASK_POSITIVE = 10141,
  IDS_MASK_NATURAL = 10142,

  IDS_RELEASE_VALIDATION = 11000,
  IDS_RELEASE_BY = 11001,
  IDS_RELEASE_EVALUATION = 11002,
  IDS_RELEASE_PRODUCT = 11003,
  IDS_RELEASE_ON = 11004,
  IDS_RELEASE_EVALUATION_LIST = 11102,
  IDS_RELEASE_PRODUCT_LIST = 11103,

  IDS_INFO_ACTIVATED = 12010,
  IDS_INFO_KIND_LIST = 12105,
  IDS_INFO_ACTIVATED_LIST = 12110,
  IDS_INFO_LABEL_PRINTING = 12115,
  IDS_INFO_LABEL_PRINTING_LIST = 12120,
  IDS_INFO_KELO_ID = 12130,
  IDS_INFO_WAIT_TIME = 12135,
  IDS_INFO_MESSAGE = 12140,
  // Messages of a device that cannot be connected.
  IDS_MESSAGE_NO_TRANSPORT = 12150,
  IDS_MESSAGE_BAD_TRANSPORT = 12151,
  IDS_MESSAGE_NO_PARSER = 12152,
  IDS_MESSAGE_BAD_PARSER = 12153,

  IDS_CATEGORY = 14300,
  IDS_CATEGORY_LIST = 14320,

  IDS_COUNTER_OPERATING_HOURS = 15010,
  IDS_COUNTER_LOADS = 15011,
  IDS_USER_FIELD_COMMENTS = 16001,

  IDS_SENSOR_OFFSET_FORMAT = 30141,
  IDS_SENSOR_OFFSET_MASK = 30142,
};

// The "language" of a layer's list of texts that read the same in every
// language although they look French (what a device reports in its own
// words): its entries name ids only, and it is never registered.
inline constexpr LANGID kSameInEveryLanguage = 0x7F;

// A layer's texts in one more language: the ids it words in it.
struct StringTranslation {
  LANGID language;
  std::span<const kelo::com::StringEntry> entries;
};

// One layer of a module's string table: its built-in texts and their
// translations, where a language may have several tables. A module's layers
// are listed from its own down to the framework's.
struct TextLayer {
  std::span<const kelo::com::StringEntry> texts;
  std::span<const StringTranslation> translations;
};

// The built-in texts, in ascending id order.
std::span<const kelo::com::StringEntry> SharedStrings();
// The framework's layer: the built-in texts and their translations.
TextLayer SharedLayer();

// The module's texts in `language`, in ascending id order. An id takes the
// translation of the layer whose built-in text the module shows, or of a
// layer above it; a lower layer's translation only where its built-in text
// is the one shown, so that a module that words an id otherwise keeps its
// own text until it translates it too.
std::vector<kelo::com::StringEntry> JoinTranslation(std::span<const TextLayer> layers, LANGID language);
// The languages the layers carry translations for.
std::vector<LANGID> TranslatedLanguages(std::span<const TextLayer> layers);

// A module's texts in one language: its layers' translations, and the
// glossary's where no layer translates a text the module shows. Owns the
// texts it made; moving it keeps the entries pointing at them.
struct ModuleTranslation {
  std::vector<kelo::com::StringEntry> entries;  // ascending ids
  std::vector<std::unique_ptr<const std::u16string>> made;
};
ModuleTranslation TranslateModule(std::span<const TextLayer> layers, LANGID language);
// The languages TranslateModule words: the layers' and the glossary's.
std::vector<LANGID> ModuleLanguages(std::span<const TextLayer> layers);

// The shared texts and the module's own, in ascending id order; an id of
// the module's replaces the shared one.
std::vector<kelo::com::StringEntry> JoinStrings(std::span<const kelo::com::StringEntry> own);

namespace detail {
// The layers of the module's string table while it is registered, for the
// listing below; one per module.
[[gnu::visibility("hidden")]] inline const std::vector<TextLayer>* registered_layers = nullptr;

// Registers the calling module's translations of every language its layers
// carry, and takes them back with the module.
class [[gnu::visibility("hidden")]] TranslationRegistrar {
 public:
  explicit TranslationRegistrar(std::span<const TextLayer> layers)
      : layers_(layers.begin(), layers.end()), languages_(ModuleLanguages(layers)) {
    registered_layers = &layers_;
    translations_.reserve(languages_.size());
    for (LANGID language : languages_) {
      const ModuleTranslation& made = translations_.emplace_back(TranslateModule(layers, language));
      kelo::com::RegisterStringTranslation(kelo::com::CurrentModule(), language, made.entries.data(),
                                           made.entries.size());
    }
  }
  ~TranslationRegistrar() {
    registered_layers = nullptr;
    for (LANGID language : languages_)
      kelo::com::RegisterStringTranslation(kelo::com::CurrentModule(), language, nullptr, 0);
  }

 private:
  std::vector<TextLayer> layers_;
  std::vector<LANGID> languages_;
  std::vector<ModuleTranslation> translations_;  // the registered texts
};

class [[gnu::visibility("hidden")]] DeviceStringTableRegistrar {
 public:
  explicit DeviceStringTableRegistrar(std::span<const kelo::com::StringEntry> own,
                                      std::span<const StringTranslation> own_translations = {})
      : translations_(std::vector<TextLayer>{{own, own_translations}, SharedLayer()}) {
    std::vector<kelo::com::StringEntry> all = JoinStrings(own);
    kelo::com::RegisterStringTable(kelo::com::CurrentModule(), all.data(), all.size());
  }
  ~DeviceStringTableRegistrar() { kelo::com::RegisterStringTable(kelo::com::CurrentModule(), nullptr, 0); }

 private:
  TranslationRegistrar translations_;
};
}  // namespace detail

}  // namespace kelo::devices

// The module's text layers, top (its own) first, for a test that walks every
// module's texts (found with dlsym); none while no table is registered.
extern "C" [[gnu::visibility("default"), gnu::used]] inline const kelo::devices::TextLayer* KeloDeviceTextLayers(
    std::size_t* count) {
  const std::vector<kelo::devices::TextLayer>* layers = kelo::devices::detail::registered_layers;
  *count = layers == nullptr ? 0 : layers->size();
  return layers == nullptr ? nullptr : layers->data();
}

#define KELO_DEVICE_STRING_TABLE(entries) \
  static ::kelo::devices::detail::DeviceStringTableRegistrar kelo_device_string_table_{std::span(entries)}
// The same with the module's own translations, an array of StringTranslation.
#define KELO_DEVICE_STRING_TABLES(entries, translations)                                       \
  static ::kelo::devices::detail::DeviceStringTableRegistrar kelo_device_string_table_{std::span(entries), \
                                                                                       std::span(translations)}
