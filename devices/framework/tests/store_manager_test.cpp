/*
 * Tests how device texts are found: the store manager maps a class, property id and text kind to a
 * string id, and the string tables map that id to a text. Tables are layered, with the module's
 * own texts over the shared ones, and a translation is chosen by the layer whose text is shown.
 * The glossary supplies translations where no layer has one. Most tests pass small local tables,
 * while those using LoadText depend on the module's loaded table and the current interface
 * language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "devices/framework/describe.h"
#include "devices/framework/device_strings.h"
#include "devices/framework/sensor_glossary.h"
#include "devices/framework/store_manager_device.h"

using kelo::devices::kStoreTextValue;

using kelo::store::KeloStoreManagerEntry;

using kelo::store::CKeloStoreManager;
using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::store::STORE_TEXT_MASK;

namespace {

constexpr LPCSTR kProtocolParameters = "{F004006B-EAF6-4949-BBB4-28632F2AA68A}";

TEST(StoreManagerDeviceTest, AnswersTheRowsOfItsTable) {
  CKeloStoreManager* manager = kelo::store::GetModuleStoreManager();
  ASSERT_NE(manager, nullptr);
  struct Case {
    LPCSTR classText;
    LONG id;
    LONG kind;
    UINT stringId;
  };
  // The kind is part of the key: property 41 of one class gives 10120 for its mask and 10100 for
  // its format. Zero is the answer for a missing row, whether the class has other rows or is
  // unknown altogether.
  const Case cases[] = {
      {kProtocolParameters, 41, STORE_TEXT_MASK, 10120},
      {kProtocolParameters, 41, STORE_TEXT_FORMAT, 10100},
      {kProtocolParameters, 4, kStoreTextValue, 15301},
      {kProtocolParameters, 21, STORE_TEXT_CAPTION, 16308},
      {"{D570D00F-9E0F-480A-9283-80C59035BF40}", 102, STORE_TEXT_FORMAT, 14200},
      {"{C115C572-CBEB-477F-BBAE-F306B8AC6E33}", 9, STORE_TEXT_CAPTION, 14421},
      {"{8AE6D345-C321-4275-812B-AB0F553FDE81}", 4, STORE_TEXT_MASK, 10142},
      {"{C83002A0-EB69-42B2-BDE0-B27C93170D33}", 3, STORE_TEXT_FORMAT, 0},  // no such row
      {"{00000000-0000-0000-0000-000000000001}", 3, STORE_TEXT_CAPTION, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.classText) + " " + std::to_string(c.id));
    EXPECT_EQ(manager->FindStringId(c.classText, c.id, c.kind), c.stringId);
  }
  EXPECT_TRUE(manager->HasEntry("{5FE35C27-EDA5-4FAC-9E08-52A7D2AFAE06}", 5));
  EXPECT_FALSE(manager->HasEntry("{5FE35C27-EDA5-4FAC-9E08-52A7D2AFAE06}", 6));

  // The table is handed out by pointer, and a second call must give the same address. The last row
  // is therefore reached through the first pointer, at index 78 for a count of 79.
  const KeloStoreManagerEntry* first = nullptr;
  const KeloStoreManagerEntry* again = nullptr;
  int count = 0;
  ASSERT_TRUE(manager->GetTable(&first, &count));
  EXPECT_EQ(count, 79);
  ASSERT_TRUE(manager->GetTable(&again, &count));
  EXPECT_EQ(first, again);
  EXPECT_EQ(first[count - 1].id, 21);
}

TEST(DeviceStringsTest, SharedTextsAreOrderedAndTheModuleWins) {
  auto shared = kelo::devices::SharedStrings();
  // Strictly less, so this rules out duplicate ids as well as a wrong order.
  for (size_t i = 1; i < shared.size(); ++i) EXPECT_LT(shared[i - 1].id, shared[i].id);
  // The module's entries are deliberately out of order. Id 12010 replaces a shared text and id 100
  // is new, which is why the joined table grows by one entry and not by two.
  const kelo::com::StringEntry own[] = {{12010, u"On"}, {100, u"Module"}};
  std::vector<kelo::com::StringEntry> all = kelo::devices::JoinStrings(own);
  EXPECT_EQ(all.size(), shared.size() + 1);
  auto at = [&](UINT id) {
    for (const auto& entry : all)
      if (entry.id == id) return std::u16string(entry.text);
    return std::u16string();
  };
  EXPECT_EQ(at(12010), u"On");
  EXPECT_EQ(at(100), u"Module");
  EXPECT_EQ(kelo::devices::LoadText(kelo::devices::IDS_INFO_ACTIVATED), "Activ\xe9");  // the module's table is loaded
}

// Linear search, so it does not rely on the order the tests check separately. The "(none)" result
// tells a missing id from an entry whose text is empty.
std::u16string TextOf(const std::vector<kelo::com::StringEntry>& table, UINT id) {
  for (const auto& entry : table)
    if (entry.id == id) return entry.text;
  return u"(none)";
}

// A translation follows the built-in text the module shows: a module that
// words an id otherwise keeps its own text until it translates it too.
TEST(DeviceStringsTest, ATranslationFollowsTheLayerWhoseTextIsShown) {
  using kelo::com::StringEntry;
  using kelo::devices::StringTranslation;
  using kelo::devices::TextLayer;
  // Id 9 has an English text but no built-in one, so it must not reach the joined result.
  const StringEntry base[] = {{1, u"Oui"}, {2, u"Non"}, {3, u"Capteur"}, {4, u"Fin"}};
  const StringEntry base_english[] = {{1, u"Yes"}, {2, u"No"}, {3, u"Sensor"}, {4, u"End"}, {9, u"Stray"}};
  const StringTranslation base_translations[] = {{kelo::com::kLanguageEnglish, base_english}};
  // 2 worded otherwise, 3 repeated word for word, 4 worded otherwise and
  // translated, 5 the module's own and translated, 1 translated anew.
  const StringEntry own[] = {{5, u"Pression"}, {4, u"Terminé"}, {3, u"Capteur"}, {2, u"Aucun"}};
  const StringEntry own_english[] = {{5, u"Pressure"}, {4, u"Done"}, {1, u"Yes!"}};
  const StringTranslation own_translations[] = {{kelo::com::kLanguageEnglish, own_english}};
  // Order is priority: the module's layer comes before the base. For id 2 the module shows
  // "Aucun", so the base's "No", which translates "Non", must not be used. For id 3 both layers
  // say "Capteur", so the base's "Sensor" still fits.
  const TextLayer layers[] = {{own, own_translations}, {base, base_translations}};
  const std::vector<StringEntry> english = kelo::devices::JoinTranslation(layers, kelo::com::kLanguageEnglish);
  EXPECT_EQ(TextOf(english, 1), u"Yes!");
  EXPECT_EQ(TextOf(english, 2), u"(none)");
  EXPECT_EQ(TextOf(english, 3), u"Sensor");
  EXPECT_EQ(TextOf(english, 4), u"Done");
  EXPECT_EQ(TextOf(english, 5), u"Pressure");
  EXPECT_EQ(TextOf(english, 9), u"(none)") << "no built-in text, nothing to translate";
  for (std::size_t i = 1; i < english.size(); ++i) EXPECT_LT(english[i - 1].id, english[i].id);
  EXPECT_TRUE(kelo::devices::JoinTranslation(layers, kelo::com::kLanguageGerman).empty());
  EXPECT_EQ(kelo::devices::TranslatedLanguages(layers), std::vector<LANGID>{kelo::com::kLanguageEnglish});
}

// A phrase the glossary holds, alone or followed by an ordinal; anything
// else, and a language it does not word, stays untranslated.
TEST(DeviceStringsTest, TheGlossaryTranslatesCommonSensorPhrasesWithTheirOrdinal) {
  struct Case {
    std::u16string_view french;
    LANGID language;
    const char16_t* expected;  // nullptr: not translated
  };
  // Regional variants count as their main language: 0x0409 and 0x0809 both give English. French
  // (0x040C) and Italian (0x0410) give nothing. An ordinal may carry a letter, a dot or a degree
  // sign, as in "Q2", "F5.1" and "134°", but "x2", "2b", a lone dot or a trailing space after the
  // phrase leaves the whole text untranslated.
  const Case cases[] = {
      {u"Pression dans la chambre", 0x0409, u"Chamber pressure"},
      {u"Pression dans la chambre", 0x0407, u"Kammerdruck"},
      {u"Capteur 12", 0x0809, u"Sensor 12"},
      {u"Température de chambre 2", 0x0409, u"Chamber temperature 2"},
      {u"Conductivité Q2", 0x0407, u"Leitfähigkeit Q2"},
      {u"Conductivité F5.1", 0x0409, u"Conductivity F5.1"},
      {u"Température de consigne 134°", 0x0407, u"Solltemperatur 134°"},
      {u"Pression", 0x040C, nullptr},
      {u"Pression", 0x0410, nullptr},
      {u"Capteur flottant", 0x0409, nullptr},
      {u"Capteur x2", 0x0409, nullptr},
      {u"Capteur 2b", 0x0409, nullptr},
      {u"Capteur ", 0x0409, nullptr},
      {u"Capteur .", 0x0409, nullptr},
      {u"Inconnu 3", 0x0409, nullptr},
  };
  for (const Case& c : cases) {
    // Each UTF-16 unit is narrowed to one char here, which is enough for a trace label but is no
    // real conversion.
    SCOPED_TRACE(std::string(c.french.begin(), c.french.end()) + " in " + std::to_string(c.language));
    const std::optional<std::u16string> text = kelo::devices::TranslateFromGlossary(c.french, c.language);
    if (c.expected == nullptr) {
      EXPECT_FALSE(text.has_value());
    } else {
      // The fallback makes a missing translation show up as a readable mismatch.
      EXPECT_EQ(text.value_or(u"(none)"), c.expected);
    }
  }
}

// The glossary fills what no layer translates: a layer's own translation
// wins, a text it does not hold stays French, and the texts it made outlive
// moves of the table that holds them.
TEST(DeviceStringsTest, AModulesTranslationTakesTheGlossaryWhereNoLayerTranslates) {
  using kelo::com::StringEntry;
  using kelo::devices::StringTranslation;
  using kelo::devices::TextLayer;
  // Id 1 is in both layers, and the module's "Capteur 1" is the text to translate, giving "Sensor
  // 1" and not "Sensor". Id 2 keeps the layer's "Pressure (bar)" although the glossary knows the
  // word, and id 3 has no translation in either place.
  const StringEntry own[] = {{3, u"Aucun"}, {1, u"Capteur 1"}, {2, u"Pression"}};
  const StringEntry own_english[] = {{2, u"Pressure (bar)"}};
  const StringTranslation own_translations[] = {{kelo::com::kLanguageEnglish, own_english}};
  const StringEntry base[] = {{4, u"Température"}, {1, u"Capteur"}};
  const TextLayer layers[] = {{own, own_translations}, {base, {}}};
  std::vector<kelo::devices::ModuleTranslation> tables;
  // Without a reserve the vector regrows as it fills and relocates the tables already in it. The
  // checks run only afterwards, so an entry left pointing at a text's former place would show.
  for (int i = 0; i < 8; ++i) tables.push_back(kelo::devices::TranslateModule(layers, kelo::com::kLanguageEnglish));
  for (const kelo::devices::ModuleTranslation& english : tables) {
    EXPECT_EQ(TextOf(english.entries, 1), u"Sensor 1");
    EXPECT_EQ(TextOf(english.entries, 2), u"Pressure (bar)");
    EXPECT_EQ(TextOf(english.entries, 3), u"(none)");
    EXPECT_EQ(TextOf(english.entries, 4), u"Temperature");
    for (std::size_t i = 1; i < english.entries.size(); ++i)
      EXPECT_LT(english.entries[i - 1].id, english.entries[i].id);
  }
  EXPECT_EQ(TextOf(kelo::devices::TranslateModule(layers, kelo::com::kLanguageGerman).entries, 1), u"Sensor 1");
  // German is listed although no layer has a German table, because the glossary alone can supply
  // it.
  EXPECT_EQ(kelo::devices::ModuleLanguages(layers),
            (std::vector<LANGID>{kelo::com::kLanguageEnglish, kelo::com::kLanguageGerman}));
}

// Lists are shown by position, so a translated list has as many entries as
// the built-in one; and a language translates only the framework's ids.
TEST(DeviceStringsTest, TheSharedTranslationsKeepTheShapeOfTheBuiltInTexts) {
  const kelo::devices::TextLayer shared = kelo::devices::SharedLayer();
  ASSERT_EQ(shared.translations.size(), 2u);
  // Counts separators, not entries. A list of three has two line breaks, so equal counts mean
  // equally long lists, and plain texts compare as 0 to 0.
  auto parts = [](std::u16string_view text) { return std::count(text.begin(), text.end(), u'\n'); };
  for (const kelo::devices::StringTranslation& translation : shared.translations) {
    for (const kelo::com::StringEntry& entry : translation.entries) {
      const auto built_in = std::find_if(shared.texts.begin(), shared.texts.end(),
                                         [&](const kelo::com::StringEntry& e) { return e.id == entry.id; });
      // Has to be an ASSERT: the next line dereferences the iterator, which must not happen at the
      // end of the table.
      ASSERT_NE(built_in, shared.texts.end()) << entry.id;
      EXPECT_EQ(parts(entry.text), parts(built_in->text)) << entry.id;
    }
  }
  // The module's table answers in the interface language.
  struct Case {
    LANGID language;
    const char* activated;
    const char* date;
  };
  for (const Case& c : {Case{0x0809, "Activated", "%d/%m/%Y"}, Case{0x0407, "Aktiviert", "%d.%m.%Y"},
                        Case{0x040C, "Activ\xe9", "%d.%m.%Y"}}) {
    kelo::com::SetInterfaceLanguage(c.language);
    EXPECT_EQ(kelo::devices::LoadText(kelo::devices::IDS_INFO_ACTIVATED), c.activated);
    EXPECT_EQ(kelo::devices::LoadText(kelo::devices::IDS_FORMAT_DATE), c.date);
  }
  // The interface language outlives the test, and other tests here expect the French text from
  // LoadText. The loop above uses only EXPECT, so a mismatch there does not skip this line.
  kelo::com::SetInterfaceLanguage(0);
}

// The date mask of the protocol parameters: day, month and year separated
// by "/", "-" or ".", months of their length, 29 February in leap years.
TEST(DeviceStringsTest, DateMaskAcceptsRealDatesOnly) {
  CString mask = kelo::devices::LoadText(kelo::devices::IDS_MASK_DATE);
  // The mask is used as a regular expression and has to match the whole text, so "1.1.2024 " with
  // its trailing space fails. An empty field is accepted. The century rule is covered too:
  // 29.02.2000 passes because 2000 divides by 400, and 29.02.1900 does not.
  std::regex pattern(mask.GetString());
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},           {"1.1.2024", true},    {"31.12.1999", true}, {"31/01/2024", true},
      {"30-04-2024", true}, {"29.02.2024", true},  {"29.02.2000", true}, {"28.02.1900", true},
      {"29.02.1900", false}, {"29.02.2023", false}, {"31.04.2024", false}, {"30.02.2024", false},
      {"32.01.2024", false}, {"00.01.2024", false}, {"1.13.2024", false},  {"1.1.24", false},
      {"1.1.2024 ", false},  {"a.b.cdef", false},
  };
  for (const Case& c : cases) EXPECT_EQ(std::regex_match(c.text, pattern), c.valid) << c.text;
}

}  // namespace
