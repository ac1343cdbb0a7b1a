// The language and branding bundles: texts, menus and forms of two
// languages by id, the branding answering first, and bundles that are
// refused as a whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/text/code_page.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/temporary_profile.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryProfile;

// Adjacent string literals are joined when compiled, so KELO_SOURCE_DIR has to be a string literal
// itself. The tests only read this folder; one that damages a bundle works on CopyResources().
const std::string kResources = KELO_SOURCE_DIR "/resources";

class ResourceLibrary : public ::testing::Test {
 protected:
  // The library is one instance shared by the whole process, while the fixture is new for each
  // test. Without the Unload, a bundle loaded by one test would still answer in the next.
  void TearDown() override { library_.Unload(); }

  // A copy of the shipped bundles in which the test may place a bad one.
  fs::path CopyResources() {
    const fs::path root = profile_.root() / "resources";
    fs::copy(kResources, root, fs::copy_options::recursive);
    return root;
  }
  static void Write(const fs::path& path, const std::string& text) {
    // Makes a bundle folder that does not exist yet, such as oem/big below. The binary mode then
    // keeps the bytes exactly as the test gives them.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The text the frame library loads by id.
  std::string Text(UINT id) const {
    // A missing id and an empty text both come out as "". A test that has to tell them apart asks
    // GetString itself.
    std::optional<std::u16string> text = library_.GetString(id);
    return text ? kelo::text::Utf16ToUtf8(*text) : std::string();
  }
  static std::string Utf8(const std::u16string& text) { return kelo::text::Utf16ToUtf8(text); }

  TemporaryProfile profile_;
  CResourceLibrary& library_ = CResourceLibrary::GetInstance();
};

TEST_F(ResourceLibrary, TwoLanguagesByIdAndTheBrandingFirst) {
  std::string error;
  ASSERT_TRUE(library_.Load(kResources, "deu", "", &error)) << error;
  EXPECT_EQ(Text(5000), "Das Programm ist bereit.");
  EXPECT_EQ(Utf8(*library_.GetString(6200)), "Die Benutzerdatei lässt sich nicht öffnen.");
  EXPECT_EQ(Text(701), "DEU");
  EXPECT_EQ(Text(128), "Kelo Aufbereitungsdokumentation");
  std::optional<MenuResource> menu = library_.GetMenu(206);
  // The ASSERTs here and on the sizes below end the test before an empty optional is dereferenced
  // or an entry beyond the end is read.
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->entries.size(), 1u);
  ASSERT_EQ(menu->entries[0].kind, MenuEntry::kPopup);
  ASSERT_EQ(menu->entries[0].entries.size(), 3u);
  EXPECT_EQ(menu->entries[0].entries[0].id, 32895u);
  // The placeholder comes back as it stands in the bundle: GetMenu does not put the branding's
  // name in, that is left to ReplaceOem.
  EXPECT_EQ(Utf8(menu->entries[0].entries[0].text), "[OEM_APP_SHORT] &anzeigen");
  EXPECT_EQ(menu->entries[0].entries[1].kind, MenuEntry::kSeparator);
  std::optional<FormTemplate> form = library_.GetForm(208);
  ASSERT_TRUE(form);
  EXPECT_EQ(Utf8(form->title), "Ausschalten");
  ASSERT_EQ(form->controls.size(), 2u);
  EXPECT_EQ(form->controls[0].id, 1096u);
  EXPECT_EQ(form->controls[0].kind, "static");

  // Loads over the German bundle without an Unload between. Text 701 still comes from the
  // language, while 128 now comes from the branding.
  ASSERT_TRUE(library_.Load(kResources, "eng", "kelo", &error)) << error;
  EXPECT_EQ(library_.GetLanguage(), "eng");
  EXPECT_EQ(Text(5000), "The program is ready.");
  EXPECT_EQ(Text(701), "ENG");
  EXPECT_EQ(Text(128), "Kelo");  // the branding's name
  EXPECT_EQ(Utf8(library_.GetMenu(206)->entries[0].entries[0].text), "&Show [OEM_APP_SHORT]");
  EXPECT_EQ(Utf8(library_.GetForm(208)->controls[1].text), "Cancel");
  // The frame library's own loads go through the bundles.
  CKeloApp app;
  EXPECT_EQ(app.GetActualLcId(), 2057u);
  EXPECT_STREQ(app.GetVersionString(false), "");
  app.ParseCommandLine({"-productversion:2.4.1"});
  EXPECT_STREQ(app.GetVersionString(true), "(Version 2.4.1)");
  CString branded("[OEM_APP_LONG] / [OEM_APP_SHORT]");
  // ReplaceOem changes the string in place and returns whether it replaced something; the string
  // without a placeholder in the next test gives false.
  EXPECT_TRUE(CKeloApp::ReplaceOem(branded));
  EXPECT_STREQ(branded, "Kelo / Kelo");
}

TEST_F(ResourceLibrary, AMissingResourceGivesNothing) {
  ASSERT_TRUE(library_.Load(kResources, "eng", "", nullptr));
  EXPECT_FALSE(library_.GetString(4242));
  EXPECT_EQ(Text(4242), "");
  EXPECT_FALSE(library_.GetMenu(4242));
  EXPECT_FALSE(library_.GetForm(1538));
  // With no bundle loaded the language id falls back to 0. The static helpers checked below take
  // their input as an argument and still answer.
  library_.Unload();
  CKeloApp app;
  EXPECT_EQ(app.GetActualLcId(), 0u);
  EXPECT_EQ(CKeloApp::GetLcId("deu"), 0u);  // codes compare in upper case
  EXPECT_EQ(CKeloApp::GetLcId("DEU"), 1031u);
  // The last opening brace counts, so {AB} is passed over and the extension after the closing
  // brace is dropped. A brace that is never closed runs to the end of the text, and no brace or a
  // null pointer gives "".
  EXPECT_STREQ(CKeloApp::GetDeviceId("/r/{AB}/x{12-34}.vsf"), "{12-34}");
  EXPECT_STREQ(CKeloApp::GetDeviceId("a{open"), "{open");
  EXPECT_STREQ(CKeloApp::GetDeviceId("none"), "");
  EXPECT_STREQ(CKeloApp::GetDeviceId(nullptr), "");
  CString plain("no placeholder");
  EXPECT_FALSE(CKeloApp::ReplaceOem(plain));
}

TEST_F(ResourceLibrary, NamesThatCouldLeaveTheFoldersAreRefused) {
  // A language is named by three lower-case letters. "../", "d/u", "de." and "d u" are three
  // characters long as well, so a check of the length alone would let them through.
  for (const char* language : {"", "de", "deut", "DEU", "../", "d/u", "de.", "d u"})
    EXPECT_FALSE(library_.Load(kResources, language, "", nullptr)) << language;
  const std::string too_long(65, 'a');
  // The list is deduced as const char*, hence the c_str(); too_long is a named variable because it
  // has to outlive the loop.
  for (const char* branding : {"..", "../oem", "a/b", "a b", "k.elo", too_long.c_str()})
    EXPECT_FALSE(library_.Load(kResources, "eng", branding, nullptr)) << branding;
  EXPECT_FALSE(library_.Load(kResources, "fra", "", nullptr));  // not installed
  // A branding that was asked for has to exist: Load fails and does not fall back to the language
  // alone.
  EXPECT_FALSE(library_.Load(kResources, "eng", "missing", nullptr));
  // Both deu and eng are installed and deu is the one chosen. A root without bundles gives an
  // empty name, not an error.
  EXPECT_EQ(CResourceLibrary::FindDefaultLanguage(kResources), "deu");
  EXPECT_EQ(CResourceLibrary::FindDefaultLanguage(profile_.root().string()), "");
}

TEST_F(ResourceLibrary, HostileBundlesAreRefusedAndTheLoadedOneStays) {
  const fs::path root = CopyResources();
  ASSERT_TRUE(library_.Load(root.string(), "eng", "", nullptr));
  struct Case {
    const char* name;
    const char* file;
    std::string content;
  };
  // Several cases put a good entry beside the bad one: "unknown id" starts with a valid 5000, so
  // skipping only the bad line would be noticed. In "not utf-8", C3 opens a two-byte sequence that
  // 28 cannot continue. "deep menus" nests nine popups with matching end tags, so it is
  // well-formed XML and only the menu rules can refuse it. "other controls" gives form 208 a
  // control 7 in place of its own.
  const Case cases[] = {
      {"unknown id", "strings.txt", "5000\tfine\n4242\tnot the program's\n"},
      {"id out of range", "strings.txt", "70000\tno\n"},
      {"id twice", "strings.txt", "5000\ta\n5000\tb\n"},
      {"no tab", "strings.txt", "5000 text\n"},
      {"bad escape", "strings.txt", "5000\tline\\qend\n"},
      {"huge text", "strings.txt", "5000\t" + std::string(9000, 'x') + "\n"},
      {"not utf-8", "strings.txt", "5000\t\xC3\x28\n"},
      {"bad xml", "menus.xml", "<menus><menu id=\"206\"><item id=\"1\" text=\"a\"></menus>"},
      {"two roots", "menus.xml", "<menus/><menus/>"},
      {"unknown menu", "menus.xml", "<menus><menu id=\"9\"/></menus>"},
      {"unknown element", "menus.xml", "<menus><menu id=\"206\"><script/></menu></menus>"},
      {"deep menus", "menus.xml",
       "<menus><menu id=\"206\">" + std::string("<popup text=\"p\">") + std::string("<popup text=\"p\">") +
           "<popup text=\"p\"><popup text=\"p\"><popup text=\"p\"><popup text=\"p\"><popup text=\"p\">"
           "<popup text=\"p\"><popup text=\"p\"></popup></popup></popup></popup></popup></popup></popup>"
           "</popup></popup></menu></menus>"},
      {"huge attribute", "forms.xml",
       "<forms><form id=\"208\" title=\"" + std::string(9000, 't') + "\" width=\"1\" height=\"1\"/></forms>"},
      {"other controls", "forms.xml",
       "<forms><form id=\"208\" title=\"t\" width=\"10\" height=\"10\"><control id=\"7\" kind=\"static\" x=\"0\" "
       "y=\"0\" width=\"1\" height=\"1\" text=\"\"/></form></forms>"},
      {"bad coordinate", "forms.xml",
       "<forms><form id=\"208\" title=\"t\" width=\"-4\" height=\"10\"/></forms>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path bundle = root / "lang" / "eng";
    // Each case starts again from the shipped bundle. Otherwise a bad strings.txt would still be
    // there when a menus.xml case runs and would cause the refusal in its place. fs::copy without
    // an overwrite option also fails on files that exist.
    fs::remove_all(bundle);
    fs::copy(fs::path(kResources) / "lang" / "eng", bundle, fs::copy_options::recursive);
    Write(bundle / c.file, c.content);
    std::string error;
    EXPECT_FALSE(library_.Load(root.string(), "eng", "", &error));
    EXPECT_FALSE(error.empty());
    // Some cases bring a 5000 of their own, such as "fine" or "a"; had any of it been taken over
    // before the refusal, it would show here.
    EXPECT_EQ(Text(5000), "The program is ready.");  // the loaded bundle stays
  }
  // A file larger than a bundle may be.
  const fs::path bundle = root / "oem" / "big";
  // Write also makes the folder oem/big, so the refusal is not that of a missing branding. The
  // size is one byte past the limit, the smallest that is too large.
  Write(bundle / "strings.txt", std::string(CResourceBundle::kMaxFileBytes + 1, '#'));
  EXPECT_FALSE(library_.Load(root.string(), "eng", "big", nullptr));
}

}  // namespace
}  // namespace kelo::app
