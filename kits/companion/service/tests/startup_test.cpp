/*
 * Checks the controller's start-up helpers through in-memory fakes: one feeds registry entries,
 * the other records message boxes, so a case compares exact box texts in order. The locale test
 * rewrites three environment variables of the process and restores them at its end. The catalog
 * tests load into one catalog shared by the whole process, so a text depends on what was loaded
 * last. The first of them unloads at its end, and the second finishes on a failed load, which
 * leaves English.
 */
#include "kits/companion/service/controller_startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "kits/companion/service/text_catalog.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

// A name absent from a map answers nullopt while a stored empty string answers "", which lets a
// case tell a missing entry from an empty one. The exists flag is independent of the maps.
class FakeRegistry : public IRegistryValues {
 public:
  bool KeyExists() const override { return exists; }
  std::optional<std::string> Text(const char* name) const override {
    const auto found = texts.find(name);
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::optional<std::uint32_t> Number(const char* name) const override {
    const auto found = numbers.find(name);
    return found == numbers.end() ? std::nullopt : std::optional<std::uint32_t>(found->second);
  }
  bool exists = true;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::uint32_t> numbers;
};

// Keeps message boxes as "caption: text" in the order shown and drops the other calls;
// RefreshStatus answers true throughout.
class BoxRecorder : public IControllerUi {
 public:
  void ShowMessageBox(const std::string& text, const std::string& caption) override { boxes.push_back(caption + ": " + text); }
  void ShowNotice(const std::string&, bool, int) override {}
  bool RefreshStatus(std::uint32_t, const std::string&, int) override { return true; }
  void AppendLog(const std::string&) override {}
  void ShowClientCount(int) override {}
  std::vector<std::string> boxes;
};

// The closing box of each failing registry case, expected after the ones that name the cause.
constexpr char kCannotStart[] = "Registry error: ERROR: Program can't be started!\nRegistry entries are incorrect";

// A missing entry or an absent folder gives one cause box before the closing one, whereas two
// empty paths give two, so the reader has to check both paths before it gives up.
TEST(StartupTest, RegistryFaultsShowTheirBoxAndEndTheStart) {
  kelo::sys::testing::TempFolder folder("controller_registry");
  const std::string existing = folder.path().string();
  struct Case {
    const char* what;
    bool exists;
    std::map<std::string, std::string> texts;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"no key", false, {}, {"Registry error: REGISTRY ERROR: can't load configuration", kCannotStart}},
      {"data path missing", true, {{"BaseAppPath", existing}},
       {"Registry error: REGISTRY ERROR: Missing database path entry, can't load configuration", kCannotStart}},
      {"data folder absent", true, {{"BaseAppPath", existing}, {"BaseDataPath", existing + "/none"}},
       {"Registry error: ERROR: Database path does not exist, can't load configuration", kCannotStart}},
      {"both empty", true, {{"BaseAppPath", ""}, {"BaseDataPath", ""}},
       {"Registry error: ERROR: Application path is empty, can't load configuration",
        "Registry error: ERROR: Database path is empty, can't load configuration", kCannotStart}},
      {"complete", true, {{"BaseAppPath", existing}, {"BaseDataPath", existing}}, {}},
  };
  for (const Case& c : cases) {
    FakeRegistry registry;
    registry.exists = c.exists;
    registry.texts = c.texts;
    // Set in each case, but it shows only where paths come back: there web_portal_mode must be
    // true.
    registry.numbers["MyKeloActive"] = 1;
    BoxRecorder ui;
    const std::optional<RegistryPaths> paths = ReadRegistrySettings(registry, ui);
    EXPECT_EQ(ui.boxes, c.boxes) << c.what;
    // Paths come back exactly when no box is expected.
    EXPECT_EQ(paths.has_value(), c.boxes.empty()) << c.what;
    if (paths) EXPECT_TRUE(paths->web_portal_mode);
  }
}

TEST(StartupTest, GermanVariantsSpeakGermanAndEveryOtherLanguageEnglish) {
  // "dena" must give EN, so matching the first two letters alone is not enough; bare "de" must
  // still give DE.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "DE"}, {"de_CH.UTF-8", "DE"}, {"de_AT", "DE"}, {"de", "DE"},
      {"fr_FR.UTF-8", "EN"}, {"C", "EN"},           {"", "EN"},      {"dena", "EN"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(LanguageCode(locale), code) << locale;
}

TEST(StartupTest, TheLocaleOfMessagesIsTakenFromTheFirstVariableThatNamesOne) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  // Variables are set to empty rather than removed, so the cases prove that an empty value is
  // passed over: in the second, LC_ALL is empty and LC_MESSAGES wins over LANG.
  const Case cases[] = {
      {"fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"},
      {"", "de_AT.UTF-8", "fr_FR", "de_AT.UTF-8"},
      {"", "", "de_CH.UTF-8", "de_CH.UTF-8"},
      {"", "", "", ""},
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // nullopt marks a variable that was not set, so that the restore below removes it instead of
  // leaving it empty.
  std::vector<std::optional<std::string>> kept;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    kept.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.all, 1);
    ::setenv("LC_MESSAGES", c.messages, 1);
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(MessagesLocaleName(), c.expected) << c.expected;
  }
  // Reached even after a mismatch, since EXPECT_EQ does not leave the function; later tests then
  // see the environment as it was.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]) {
      ::setenv(names[i], kept[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}

TEST(StartupTest, TheSettingsSignalTravelsAsAHandOverText) {
  for (int code : {5, 6, 7, 9, 23}) EXPECT_EQ(ParseSettingsSignal(SettingsSignalHandOver(code)), code);
  // Refused are a missing number, a non-number, a second number and a word that merely begins with
  // "signal".
  for (const char* other : {"", "signal", "signal x", "signal 7 9", "-tray", "signals 7"})
    EXPECT_FALSE(ParseSettingsSignal(other)) << other;
}

TEST(StartupTest, TooltipSaysReadyOnlyWithoutStatusBits) {
  EXPECT_EQ(TooltipText(0, "192.168.1.5", 3000), "Ready\nKelo Controller [Host:192.168.1.5,Port:3000]");
  EXPECT_EQ(TooltipText(0x80, "192.168.1.5", 3000), "Kelo Controller [Host:192.168.1.5,Port:3000]");
}

TEST(StartupTest, NoticesBreakAtTheirLastBlank) {
  // Seven units for each byte: "Backup off" measures 70 and must fit on one line, "Backup is
  // disabled!" measures 133 and must break, so the limit lies between. A text with no blank moves
  // whole to the second line.
  const auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 7; };
  struct Case {
    std::string text;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {"Backup off", "Backup off", ""},
      {"Backup is disabled!", "Backup is", "disabled!"},
      {"Averylongmessagewithoutblanks", "", "Averylongmessagewithoutblanks"},
  };
  for (const Case& c : cases) {
    const NoticeLines lines = BreakNoticeText(c.text, width);
    EXPECT_EQ(lines.first, c.first) << c.text;
    EXPECT_EQ(lines.second, c.second) << c.text;
  }
  EXPECT_EQ(NoticeErrorLine(91), "Error( 91 )");
  EXPECT_EQ(NoticeErrorLine(0), "");
}

// KELO_SOURCE_DIR has to be defined by the build; the catalogs are read from below that folder.
const std::filesystem::path kShippedCatalogs = std::filesystem::path(KELO_SOURCE_DIR) / "resources" / "lang";

// Each language's catalog as shipped: German words the controller's texts,
// English leaves them as written; protocol words and the audit source pass
// unchanged in both.
TEST(CatalogTest, GermanAndEnglishCatalogsWordTheControllersTexts) {
  struct Case {
    const char* locale;
    std::string backup_notice;
    std::string tooltip;
    std::string error_line;
    std::string refused;
  };
  const Case cases[] = {
      {"de_CH.UTF-8", "Sicherung ist deaktiviert!", "Bereit\nKelo Controller [Host:192.168.1.5,Port:3000]",
       "Fehler( 91 )", "Anfrage 199 von 127.0.0.1:5000 ohne Client-Prüfung abgewiesen"},
      {"fr_FR.UTF-8", "Backup is disabled!", "Ready\nKelo Controller [Host:192.168.1.5,Port:3000]", "Error( 91 )",
       "Refused request 199 from 127.0.0.1:5000 without client check"},
  };
  for (const Case& c : cases) {
    BoxRecorder ui;
    std::string reason;
    // The first folder is not expected to exist, so the load succeeds only if the search goes on
    // to the second.
    ASSERT_TRUE(InitLanguage({"/nonexistent", kShippedCatalogs}, LanguageCode(c.locale), ui, &reason)) << reason;
    EXPECT_TRUE(ui.boxes.empty()) << c.locale;
    EXPECT_EQ(Tr("Backup is disabled!"), c.backup_notice) << c.locale;
    EXPECT_EQ(TooltipText(0, "192.168.1.5", 3000), c.tooltip) << c.locale;
    EXPECT_EQ(NoticeErrorLine(91), c.error_line) << c.locale;
    EXPECT_EQ(TrFormat("Refused request %s from %s without client check", {"199", "127.0.0.1:5000"}), c.refused)
        << c.locale;
    for (const char* untranslated : {"KELO_CONTROLLER", "KVDDSServiceAddrOK:", "DENIED", "hello"})
      EXPECT_EQ(Tr(untranslated), untranslated) << c.locale;
  }
  // The loaded catalog outlives the test, so it is dropped for tests that expect plain English.
  UnloadCatalog();
}

// A catalog that cannot be taken shows its box once and leaves every text
// English, even after another language was loaded.
TEST(CatalogTest, ACatalogThatFailsLeavesTheTextsEnglish) {
  kelo::sys::testing::TempFolder folder("controller_catalog");
  struct Case {
    const char* what;
    std::string content;  // none: no file
    bool present = true;
  };
  // Each content breaks one rule. The last is 1048577 bytes of "#", one over the limit; as a
  // single comment line it would parse, so nothing but its size can refuse it.
  const Case cases[] = {
      {"missing", "", false},
      {"not UTF-8", "Quit\tBeend\xff\n"},
      {"a surrogate", "Quit\tBe\xed\xa0\x80nden\n"},
      {"no tab", "Quit Beenden\n"},
      {"given twice", "Quit\tBeenden\nQuit\tSchluss\n"},
      {"bad escape", "Quit\tBe\\qnden\n"},
      {"other arguments", "Ready: %d clients connected\tBereit: %s Clients\n"},
      {"too large", std::string(kMaxCatalogBytes + 1, '#')},
  };
  for (const Case& c : cases) {
    const std::filesystem::path lang = folder / c.what;
    std::filesystem::create_directories(lang / "deu");
    // The temporary stream is destroyed at the end of this statement, which flushes the file
    // before it is loaded.
    if (c.present) std::ofstream(lang / "deu" / kCatalogFile, std::ios::binary) << c.content;
    std::string reason;
    BoxRecorder loaded;
    // German is loaded first, so that the later "Quit" proves the failed load dropped it instead
    // of keeping it.
    ASSERT_TRUE(InitLanguage({kShippedCatalogs}, "DE", loaded, &reason)) << reason;
    ASSERT_EQ(Tr("Quit"), "Beenden");
    BoxRecorder ui;
    EXPECT_FALSE(InitLanguage({lang}, "DE", ui, &reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Language initialisation error: Unable to init language!"}) << c.what;
    EXPECT_EQ(Tr("Quit"), "Quit") << c.what;
  }
}

}  // namespace
}  // namespace kelo::controller
