// The choice of the bundles the program starts with, over a resources
// folder of the test's own made from the shipped bundles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/com/module_resources.h"
#include "platform/oleaut/locale.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"
#include "frame/app/resource_library.h"
#include "programs/kelo/resource_choice.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::app::CResourceLibrary;

class ResourceChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "lang");
    fs::create_directories(root() / "oem");
    // Another language than the shipped ones, for the table's order.
    for (const char* language : {"deu", "eng", "fra"})
      fs::copy(fs::path(KELO_SOURCE_DIR) / "resources/lang" / (language == std::string("fra") ? "eng" : language),
               root() / "lang" / language, fs::copy_options::recursive);
    fs::copy(fs::path(KELO_SOURCE_DIR) / "resources/oem/kelo", root() / "oem/kelo", fs::copy_options::recursive);
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }
  fs::path root() const { return folder_.path() / "share"; }

  // By default in a locale of a language the table lacks, which leaves the
  // choice to the table's order.
  ResourceChoice Choose(const std::string& line, const std::string& program = "/opt/bin/kelo",
                        const std::string& locale = "ja_JP.UTF-8") const {
    return ChooseResources(CCmdLineParser(line, false), program, root().string(), locale);
  }

  kelo::sys::testing::TempFolder folder_{"kelo_resource_choice"};
};

TEST_F(ResourceChoiceTest, TheLanguageIsTheKeysOrTheFirstInstalledInTheTablesOrder) {
  struct Case {
    const char* line;
    const char* language;
    const char* branding;
  };
  const Case cases[] = {
      {"-lang:eng", "eng", "kelo"},  {"-LANG:eng", "eng", "kelo"}, {"", "deu", "kelo"},
      {"-lang:", "deu", "kelo"},     {"-oem:brand", "deu", "brand"}, {"-oem", "deu", ""},
  };
  for (const Case& c : cases) {
    const ResourceChoice choice = Choose(c.line);
    EXPECT_EQ(choice.language, c.language) << c.line;
    EXPECT_EQ(choice.branding, c.branding) << c.line;
  }
  fs::remove_all(root() / "lang/deu");
  EXPECT_EQ(Choose("").language, "eng");  // the table has eng before fra
  EXPECT_EQ(Choose("", "/opt/bin/renamed").branding, "renamed");
}

// Without "lang" the user's locale chooses, when its language is installed;
// one that names no language reads English, as the system's own messages
// there; any other locale falls back to the table's order.
TEST_F(ResourceChoiceTest, WithoutTheKeyTheLocalesLanguageIsChosenWhenItIsInstalled) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "eng"}, {"en_GB", "eng"},   {"de_DE.UTF-8", "deu"}, {"de_AT@euro", "deu"},
      {"fr_FR.UTF-8", "fra"}, {"fr", "fra"},      {"it_IT.UTF-8", "deu"}, {"C", "eng"},
      {"POSIX", "eng"},       {"C.UTF-8", "eng"}, {"", "eng"},            {"english", "deu"},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose("", "/opt/bin/kelo", c.locale).language, c.language) << c.locale;
  EXPECT_EQ(Choose("-lang:deu", "/opt/bin/kelo", "en_US.UTF-8").language, "deu") << "the key wins";
  fs::remove_all(root() / "lang/eng");
  EXPECT_EQ(Choose("", "/opt/bin/kelo", "C.UTF-8").language, "deu") << "English not installed";
  fs::copy(fs::path(KELO_SOURCE_DIR) / "resources/lang/eng", root() / "lang/eng", fs::copy_options::recursive);
  fs::remove_all(root() / "lang/deu");
  EXPECT_EQ(Choose("", "/opt/bin/kelo", "it_IT.UTF-8").language, "eng");
  EXPECT_EQ(Choose("", "/opt/bin/kelo", "de_DE.UTF-8").language, "eng");
}

// The chosen language reaches every module's texts and the forms of the
// dates and numbers shown, and nothing else: conversions keep their locale.
TEST_F(ResourceChoiceTest, TheLanguageInUseSetsTheModulesLanguageAndTheDisplayLocale) {
  struct Case {
    const char* language;
    LANGID modules;
    LCID display;
  };
  for (const Case& c : {Case{"eng", 0x09, 2057}, Case{"deu", 0x07, 1031}, Case{"fra", 0x0C, 1036},
                        Case{"xyz", 0, 0x409}, Case{"", 0, 0x409}}) {
    UseLanguage(c.language);
    EXPECT_EQ(kelo::com::GetInterfaceLanguage(), c.modules) << c.language;
    EXPECT_EQ(kelo::oleaut::GetDisplayLocale(), c.display) << c.language;
    EXPECT_EQ(GetUserDefaultLCID(), 0x409u) << c.language;
  }
}

TEST_F(ResourceChoiceTest, TheLocaleOfTheMessagesIsTheFirstOfItsVariablesThatIsSet) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* locale;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR", "en_US", "de_DE.UTF-8"}, {"", "fr_FR", "en_US", "fr_FR"},
      {nullptr, nullptr, "en_US.UTF-8", "en_US.UTF-8"}, {nullptr, nullptr, nullptr, ""},
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    if (value) saved[i] = value;
  }
  for (const Case& c : cases) {
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    EXPECT_EQ(MessagesLocale(), c.locale);
  }
  for (int i = 0; i < 3; ++i) had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

TEST_F(ResourceChoiceTest, AMissingBundleIsNamedAndOnlyCheckedNamesAreLookedUp) {
  struct Case {
    ResourceChoice choice;
    bool loads;
    const char* missing;
  };
  const Case cases[] = {
      {{"eng", "kelo"}, true, ""},
      {{"eng", ""}, false, "oem/"},
      {{"eng", "absent"}, false, "oem/absent"},
      {{"eng", "../../etc"}, false, "oem/../../etc"},
      {{"xyz", "kelo"}, false, "lang/xyz"},
      {{"", "kelo"}, false, "lang/"},
  };
  for (const Case& c : cases) {
    CResourceLibrary::GetInstance().Unload();
    std::string missing;
    EXPECT_EQ(LoadResources(c.choice, root().string(), &missing), c.loads) << c.missing;
    EXPECT_EQ(missing, c.missing);
  }
  // A language loaded before its branding failed stays.
  CResourceLibrary::GetInstance().Unload();
  std::string missing;
  EXPECT_FALSE(LoadResources({"eng", "absent"}, root().string(), &missing));
  EXPECT_EQ(CResourceLibrary::GetInstance().GetLanguage(), "eng");
  EXPECT_EQ(MissingFileText("oem/absent"), "Sorry, necessary file <oem/absent> not found.\n Please reinstall !");
}

}  // namespace
}  // namespace kelo::main
