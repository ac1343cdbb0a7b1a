// Every device module's texts under English and German: a text that still
// reads as the module's French one is a label the record window, the release
// dialog and the PDF would show in French.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devices/framework/device_strings.h"
#include "platform/text/code_page.h"

namespace kelo::devices {
namespace {

using kelo::com::StringEntry;

// French is told by its accented letters and by words no English or German
// label uses; masks and formats hold neither.
bool LooksFrench(std::u16string_view text) {
  if (text.find_first_of(u"àâçéèêëîïôûùœÀÂÇÉÈÊÎÔÛ") != std::u16string_view::npos) return true;
  static const std::set<std::u16string> kWords = {
      u"de",       u"du",      u"des",     u"la",      u"le",      u"les",   u"et",       u"au",
      u"aux",      u"pour",    u"avec",    u"sans",    u"sur",     u"capteur", u"pression", u"valeur",
      u"vitesse",  u"temps",   u"niveau",  u"porte",   u"eau",     u"appareil", u"soudure", u"vapeur",
      u"chambre",  u"lavage",  u"consigne", u"cuve",   u"capteurs", u"enveloppe", u"tension", u"heures",
      u"mois",     u"alarme",  u"nom",     u"sous",    u"divers",  u"automatique", u"imprimante", u"dispositif",
      u"osmose",   u"serveur", u"sterilisateur", u"universel", u"par"};
  std::u16string word;
  auto is_french_word = [&] {
    std::u16string lower = word;
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return kWords.count(lower) != 0;
  };
  for (char16_t c : text) {
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (letter) {
      word += c;
      continue;
    }
    if (is_french_word()) return true;
    word.clear();
  }
  return is_french_word();
}

// The ids a module shows with the text it shows, its topmost layer's, and
// the ids its layers mark as the same in every language.
struct ShownTexts {
  std::map<UINT, std::u16string> texts;
  std::set<UINT> same_everywhere;
};

ShownTexts ShownTextsOf(std::span<const TextLayer> layers) {
  ShownTexts shown;
  for (const TextLayer& layer : layers) {
    for (const StringEntry& entry : layer.texts)
      if (entry.text != nullptr) shown.texts.emplace(entry.id, entry.text);
    for (const StringTranslation& translation : layer.translations)
      if (translation.language == kSameInEveryLanguage)
        for (const StringEntry& entry : translation.entries) shown.same_everywhere.insert(entry.id);
  }
  return shown;
}

using TextInLanguage = std::function<std::optional<std::u16string>(UINT id, LANGID language)>;

// "id: text" of each shown French text that a language still shows as it is.
std::vector<std::string> UntranslatedFrench(std::span<const TextLayer> layers, const TextInLanguage& text_in) {
  const ShownTexts shown = ShownTextsOf(layers);
  std::vector<std::string> left;
  for (LANGID language : {kelo::com::kLanguageEnglish, kelo::com::kLanguageGerman})
    for (const auto& [id, french] : shown.texts) {
      if (!LooksFrench(french) || shown.same_everywhere.count(id) != 0) continue;
      if (text_in(id, language).value_or(french) != french) continue;
      left.push_back((language == kelo::com::kLanguageEnglish ? "en " : "de ") + std::to_string(id) + ": " +
                     kelo::text::Utf16ToUtf8(french));
    }
  return left;
}

TextInLanguage Translated(std::span<const TextLayer> layers) {
  return [layers](UINT id, LANGID language) -> std::optional<std::u16string> {
    const ModuleTranslation translation = TranslateModule(layers, language);
    for (const StringEntry& entry : translation.entries)
      if (entry.id == id) return entry.text;
    return std::nullopt;
  };
}

TEST(ModuleTexts, FindsFrenchLeftUntranslatedAndKeepsMarkedAndGlossaryTexts) {
  static constexpr StringEntry kOwn[] = {
      {2000, u"Zared & Cie. KG"},              // a name: not French
      {2201, u"Température de chambre"},       // the glossary's
      {2202, u"Remplacement du joint de porte"},  // nobody's
      {2203, u"Porte ouverte"},                // English only
      {2204, u"Stérilisation terminée"},       // the device's own words, marked
      {2205, u"%d.%m.%Y"},
  };
  static constexpr StringEntry kEnglish[] = {{2203, u"Door open"}};
  static constexpr StringEntry kMarked[] = {{2204, nullptr}};
  static constexpr StringTranslation kTranslations[] = {{kelo::com::kLanguageEnglish, kEnglish},
                                                 {kSameInEveryLanguage, kMarked}};
  const TextLayer layers[] = {{kOwn, kTranslations}, SharedLayer()};
  EXPECT_EQ(UntranslatedFrench(layers, Translated(layers)),
            (std::vector<std::string>{"en 2202: Remplacement du joint de porte",
                                      "de 2202: Remplacement du joint de porte", "de 2203: Porte ouverte"}));
  // The mark registers no language of its own.
  EXPECT_EQ(ModuleLanguages(layers), (std::vector<LANGID>{kelo::com::kLanguageEnglish, kelo::com::kLanguageGerman}));
}

std::vector<std::string> ModulePaths() {
  std::ifstream list(KELO_DEVICE_MODULE_LIST);
  std::vector<std::string> paths;
  for (std::string path; std::getline(list, path);)
    if (!path.empty()) paths.push_back(path);
  return paths;
}

class InterfaceLanguage {
 public:
  ~InterfaceLanguage() { kelo::com::SetInterfaceLanguage(0); }
};

TEST(ModuleTexts, EveryModuleShowsNoFrenchTextUnderEnglishOrGerman) {
  const std::vector<std::string> paths = ModulePaths();
  ASSERT_GT(paths.size(), 50u);
  InterfaceLanguage restore;
  for (const std::string& path : paths) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Listing = const TextLayer* (*)(std::size_t*);
    auto listing = reinterpret_cast<Listing>(dlsym(module, "KeloDeviceTextLayers"));
    ASSERT_NE(listing, nullptr) << path;
    std::size_t count = 0;
    const TextLayer* layers = listing(&count);
    ASSERT_GT(count, 0u) << path;
    // The texts as the module answers them, through the registered tables.
    const auto handle = reinterpret_cast<HINSTANCE>(reinterpret_cast<void*>(listing));
    auto loaded = [handle](UINT id, LANGID language) {
      kelo::com::SetInterfaceLanguage(language);
      return kelo::com::LoadModuleString(handle, id);
    };
    const std::vector<std::string> left = UntranslatedFrench(std::span(layers, count), loaded);
    std::string listed;
    for (const std::string& text : left) listed += "\n  " + text;
    EXPECT_TRUE(left.empty()) << path << ":" << listed;
  }
}

}  // namespace
}  // namespace kelo::devices
