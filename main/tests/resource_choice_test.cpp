// The choice of the bundles the program starts with, over a resources
// folder of the test's own made from the shipped bundles.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"
#include "frame/app/resource_library.h"
#include "main/resource_choice.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::app::CResourceLibrary;

// Builds a small resources tree per test, so that bundles can be removed without touching the
// source folder.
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
  // The library is one instance for the whole process, so a bundle left loaded would reach into
  // the next test.
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }
  fs::path root() const { return folder_.path() / "share"; }

  // The default program path makes "kelo" the branding whenever a line has no "oem" key.
  ResourceChoice Choose(const std::string& line, const std::string& program = "/opt/bin/kelo") const {
    return ChooseResources(CCmdLineParser(line, false), program, root().string());
  }

  kelo::sys::testing::TempFolder folder_{"kelo_resource_choice"};
};

TEST_F(ResourceChoiceTest, TheLanguageIsTheKeysOrTheFirstInstalledInTheTablesOrder) {
  struct Case {
    const char* line;
    const char* language;
    const char* branding;
  };
  // Keys are matched without regard to case. "-lang:" carries no value and so falls back to deu,
  // the first installed language, while "-oem" without a value does count and empties the
  // branding.
  const Case cases[] = {
      {"-lang:eng", "eng", "kelo"},  {"-LANG:eng", "eng", "kelo"}, {"", "deu", "kelo"},
      {"-lang:", "deu", "kelo"},     {"-oem:brand", "deu", "brand"}, {"-oem", "deu", ""},
  };
  for (const Case& c : cases) {
    const ResourceChoice choice = Choose(c.line);
    EXPECT_EQ(choice.language, c.language) << c.line;
    EXPECT_EQ(choice.branding, c.branding) << c.line;
  }
  // With deu gone the search passes dan, which is not installed, and stops at eng.
  fs::remove_all(root() / "lang/deu");
  EXPECT_EQ(Choose("").language, "eng");  // the table has eng before fra
  EXPECT_EQ(Choose("", "/opt/bin/renamed").branding, "renamed");
}

TEST_F(ResourceChoiceTest, AMissingBundleIsNamedAndOnlyCheckedNamesAreLookedUp) {
  struct Case {
    ResourceChoice choice;
    bool loads;
    const char* missing;
  };
  // The language is tried first, so "xyz" is reported as lang/xyz although its branding exists. A
  // refused name is reported just as it was given.
  const Case cases[] = {
      {{"eng", "kelo"}, true, ""},
      {{"eng", ""}, false, "oem/"},
      {{"eng", "absent"}, false, "oem/absent"},
      {{"eng", "../../etc"}, false, "oem/../../etc"},
      {{"xyz", "kelo"}, false, "lang/xyz"},
      {{"", "kelo"}, false, "lang/"},
  };
  for (const Case& c : cases) {
    // Each case starts from an unloaded library, so a success cannot rest on bundles of the case
    // before.
    CResourceLibrary::GetInstance().Unload();
    std::string missing;
    EXPECT_EQ(LoadResources(c.choice, root().string(), &missing), c.loads) << c.missing;
    // On success the text must stay untouched, hence empty.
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
