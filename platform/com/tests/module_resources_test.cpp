/*
 * Checks how a module's texts are found by id and how its version is read back. The macros below
 * attach a built-in table, two translations and a version to this test program, and the tests read
 * them through LoadStringW and kelo::com::LoadString. A text is looked for in the language loader
 * first, then in the translation for the interface language, then in the built-in table. Loader,
 * module language and interface language are state shared by the whole program, so each test that
 * changes them sets them back before it ends.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <thread>
#include <vector>

#include "platform/com/module_resources.h"

namespace {

// The ids are not in ascending order, so the lookups below also show that a table may be written
// unsorted.
constexpr kelo::com::StringEntry kStrings[] = {
    {1100, u"Connected"},
    {100, u"Test module"},
    {20600, u"Passed"},
};
KELO_STRING_TABLE(kStrings);
// Id 20600 is left out so that a lookup under German has to fall back to the built-in text.
constexpr kelo::com::StringEntry kGerman[] = {
    {1100, u"Verbunden"},
    {100, u"Testmodul"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);
constexpr kelo::com::StringEntry kEnglish[] = {{100, u"Test module (en)"}};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);
KELO_MODULE_VERSION(2, 7, 311, 4, u"Kelo", u"Quorvane");

using kelo::com::CurrentModule;

TEST(ModuleResources, LoadStringCopiesTruncatesAndHandsOutThePointer) {
  OLECHAR buf[32];
  // The answer counts characters without the terminator: 11 for this text. A buffer of 5 holds 4
  // characters and the terminator, so the next call answers 4.
  EXPECT_EQ(LoadStringW(CurrentModule(), 100, buf, 32), 11);
  EXPECT_EQ(std::u16string(buf), u"Test module");
  EXPECT_EQ(LoadStringW(CurrentModule(), 100, buf, 5), 4);
  EXPECT_EQ(std::u16string(buf), u"Test");
  // An unknown id answers 0 and still writes a terminator, so the text of the previous call does
  // not linger in the buffer.
  EXPECT_EQ(LoadStringW(CurrentModule(), 101, buf, 32), 0);
  EXPECT_EQ(buf[0], 0);

  const char16_t* text = nullptr;
  // With a buffer size of 0 the third argument is the address of a pointer, which receives the
  // stored text instead of a copy. The answered length bounds the text, so the string is built
  // from pointer and length.
  EXPECT_EQ(LoadStringW(CurrentModule(), 1100, reinterpret_cast<LPWSTR>(&text), 0), 9);
  EXPECT_EQ(std::u16string(text, 9), u"Connected");

  // The program is the null module as well.
  EXPECT_EQ(LoadStringW(nullptr, 20600, buf, 32), 6);
  EXPECT_EQ(kelo::com::LoadString(20600), u"Passed");
  EXPECT_EQ(kelo::com::LoadString(7), u"");
}

TEST(ModuleResources, VersionIsCompiledIn) {
  auto v = kelo::com::GetModuleVersion(CurrentModule());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 2);
  EXPECT_EQ(v->minor, 7);
  EXPECT_EQ(v->build, 311);
  EXPECT_EQ(v->revision, 4);
  EXPECT_EQ(std::u16string(v->product), u"Kelo");
  EXPECT_EQ(std::u16string(v->company), u"Quorvane");
  EXPECT_FALSE(kelo::com::ModulePath(CurrentModule()).empty());
}

TEST(ModuleResources, LanguageLoaderAnswersFirstAndBuiltInTextsFillTheGaps) {
  // The loader knows a single text. Its nullopt for 1100 sends that lookup on to the built-in
  // table.
  kelo::com::SetLanguageTextLoader(
      [](HINSTANCE, LANGID lang, UINT id) -> std::optional<std::u16string> {
        if (lang == 7 && id == 100) return u"Testmodul";
        return std::nullopt;
      });
  kelo::com::SetModuleLanguage(CurrentModule(), 7);
  EXPECT_EQ(kelo::com::LoadString(100), u"Testmodul");
  EXPECT_EQ(kelo::com::LoadString(1100), u"Connected");
  kelo::com::SetModuleLanguage(CurrentModule(), 0);
  EXPECT_EQ(kelo::com::LoadString(100), u"Test module");
  kelo::com::SetLanguageTextLoader(nullptr);
}

// The interface language picks the module's table of its primary language;
// ids it lacks, and languages without a table, keep the built-in texts.
TEST(ModuleResources, TheInterfaceLanguageAnswersFromTheModulesTableOfThatLanguage) {
  struct Case {
    LANGID language;
    const char16_t* name;
    const char16_t* connected;
  };
  // The low ten bits of a language id are the primary language: 0x0407 and 0x0807 both give 7,
  // 0x0809 and 0x0409 both give 9. 0x040C gives 0x0C, which has no table here.
  const Case cases[] = {
      {0x0407, u"Testmodul", u"Verbunden"},        {0x0807, u"Testmodul", u"Verbunden"},
      {0x0809, u"Test module (en)", u"Connected"}, {0x0409, u"Test module (en)", u"Connected"},
      {0x040C, u"Test module", u"Connected"},      {0, u"Test module", u"Connected"},
  };
  for (const Case& c : cases) {
    kelo::com::SetInterfaceLanguage(c.language);
    EXPECT_EQ(kelo::com::LoadString(100), c.name) << c.language;
    EXPECT_EQ(kelo::com::LoadString(1100), c.connected) << c.language;
    EXPECT_EQ(kelo::com::LoadString(20600), u"Passed") << c.language;
    const char16_t* text = nullptr;
    const int length = LoadStringW(CurrentModule(), 100, reinterpret_cast<LPWSTR>(&text), 0);
    EXPECT_EQ(std::u16string(text, length), c.name) << "the pointer is the table's own";
  }
  // A module set to a language of its own asks its loader before both.
  kelo::com::SetInterfaceLanguage(0x0407);
  // The interface language is still German, so all steps show at once: 100 comes from the loader,
  // and 1100, which the loader declines, from the German table.
  kelo::com::SetLanguageTextLoader([](HINSTANCE, LANGID, UINT id) -> std::optional<std::u16string> {
    if (id == 100) return u"Aus dem Paket";
    return std::nullopt;
  });
  kelo::com::SetModuleLanguage(CurrentModule(), 7);
  EXPECT_EQ(kelo::com::LoadString(100), u"Aus dem Paket");
  EXPECT_EQ(kelo::com::LoadString(1100), u"Verbunden");
  kelo::com::SetModuleLanguage(CurrentModule(), 0);
  kelo::com::SetLanguageTextLoader(nullptr);
  // A table taken back leaves the built-in texts.
  kelo::com::RegisterStringTranslation(CurrentModule(), kelo::com::kLanguageGerman, nullptr, 0);
  EXPECT_EQ(kelo::com::LoadString(100), u"Test module");
  // The table goes back in because the registration belongs to the module and would otherwise stay
  // missing for whatever runs later.
  kelo::com::RegisterStringTranslation(CurrentModule(), kelo::com::kLanguageGerman, kGerman, std::size(kGerman));
  EXPECT_EQ(kelo::com::LoadString(100), u"Testmodul");
  kelo::com::SetInterfaceLanguage(0);
  EXPECT_EQ(kelo::com::GetInterfaceLanguage(), 0);
}

TEST(ModuleResources, TranslatedTextsLoadFromManyThreadsAndKeepTheirPointers) {
  // The text has 64 characters, too long for a string's internal buffer in the usual libraries, so
  // it lives on the heap and a pointer into a replaced copy would dangle.
  kelo::com::SetLanguageTextLoader(
      [](HINSTANCE, LANGID, UINT id) -> std::optional<std::u16string> {
        if (id == 100) return u"Testmodul mit einem Namen, der nicht in den kleinen Puffer passt";
        return std::nullopt;
      });
  kelo::com::SetModuleLanguage(CurrentModule(), 7);
  const char16_t* first = nullptr;
  ASSERT_GT(LoadStringW(CurrentModule(), 100, reinterpret_cast<LPWSTR>(&first), 0), 0);
  const std::u16string expected = first;

  std::vector<std::thread> threads;
  // Each thread counts in its own element, so no lock is needed. The counts are read only after
  // every thread has been joined.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &wrong, &expected] {
      for (int i = 0; i < 500; ++i) {
        OLECHAR buf[128];
        LoadStringW(CurrentModule(), 100, buf, 128);
        if (kelo::com::LoadString(100) != expected || std::u16string(buf) != expected) ++wrong[t];
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  // This has to come before the language and the loader are reset, since it is about repeated
  // loads under unchanged settings.
  EXPECT_EQ(std::u16string(first), expected) << "a pointer handed out stays valid";

  kelo::com::SetModuleLanguage(CurrentModule(), 0);
  kelo::com::SetLanguageTextLoader(nullptr);
}

}  // namespace
