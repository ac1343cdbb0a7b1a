/*
 * Tests the steps of the program start without a real registry or window: reading the paths,
 * choosing the language, handing over a settings signal and laying out tooltip and notice texts.
 * The registry test feeds FakeRegistry to ReadRegistrySettings and compares the boxes BoxRecorder
 * has gathered; the others call plain functions with tables of input and expected output.
 */
#include "controller/core/controller_startup.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

// Tells an absent value (nullopt) from an empty text, because the start reports the two with
// different messages.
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

// Keeps the message boxes in the order shown, as "caption: text"; the other calls are accepted and
// ignored.
class BoxRecorder : public IControllerUi {
 public:
  void ShowMessageBox(const std::string& text, const std::string& caption) override { boxes.push_back(caption + ": " + text); }
  void ShowNotice(const std::string&, bool, int) override {}
  bool RefreshStatus(std::uint32_t, const std::string&, int) override { return true; }
  void AppendLog(const std::string&) override {}
  void ShowClientCount(int) override {}
  std::vector<std::string> boxes;
};

// The closing box of every failed start, with its caption in front as BoxRecorder stores it.
constexpr char kCannotStart[] = "Registry error: ERROR: Program can't be started!\nRegistry entries are incorrect";

TEST(StartupTest, RegistryFaultsShowTheirBoxAndEndTheStart) {
  kelo::sys::testing::TempFolder folder("controller_registry");
  // One real folder serves for both paths, so a case fails only for the entry it spoils.
  const std::string existing = folder.path().string();
  struct Case {
    const char* what;
    bool exists;
    std::map<std::string, std::string> texts;
    std::vector<std::string> boxes;
  };
  // The case with both paths empty expects two boxes before the closing one: the check of the data
  // path still runs after the application path has failed.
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
    // Registry and recorder are new for each case, so no box carries over into the next.
    FakeRegistry registry;
    registry.exists = c.exists;
    registry.texts = c.texts;
    registry.numbers["MyKeloActive"] = 1;
    BoxRecorder ui;
    const std::optional<RegistryPaths> paths = ReadRegistrySettings(registry, ui);
    EXPECT_EQ(ui.boxes, c.boxes) << c.what;
    // Paths come back exactly when no box was shown; a start that complained must not go on.
    EXPECT_EQ(paths.has_value(), c.boxes.empty()) << c.what;
    if (paths) EXPECT_TRUE(paths->web_portal_mode);
  }
}

TEST(StartupTest, GermanVariantsSpeakGermanAndEveryOtherLanguageEnglish) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "DE"}, {"de_CH.UTF-8", "DE"}, {"de_AT", "DE"}, {"de", "DE"},
      {"fr_FR.UTF-8", "EN"}, {"C", "EN"},           {"", "EN"},      {"dena", "EN"},
  };
  // "dena" shows that beginning with "de" is not enough, while a bare "de" is German. The empty
  // locale falls back to English.
  for (const auto& [locale, code] : cases) EXPECT_EQ(LanguageCode(locale), code) << locale;
}

TEST(StartupTest, TheSettingsSignalTravelsAsAHandOverText) {
  // A round trip: the text made from a code must give the same code back.
  for (int code : {5, 6, 7, 9, 23}) EXPECT_EQ(ParseSettingsSignal(SettingsSignalHandOver(code)), code);
  // Refused are a missing or non-numeric code, anything after the code, and other words, so that
  // an ordinary argument such as "-tray" is not taken for a signal.
  for (const char* other : {"", "signal", "signal x", "signal 7 9", "-tray", "signals 7"})
    EXPECT_FALSE(ParseSettingsSignal(other)) << other;
}

TEST(StartupTest, TooltipSaysReadyOnlyWithoutStatusBits) {
  EXPECT_EQ(TooltipText(0, "192.168.1.5", 3000), "Ready\nKelo Controller [Host:192.168.1.5,Port:3000]");
  // A single status bit, here 0x80, removes the "Ready" line; the line with host and port stays.
  EXPECT_EQ(TooltipText(0x80, "192.168.1.5", 3000), "Kelo Controller [Host:192.168.1.5,Port:3000]");
}

TEST(StartupTest, NoticesBreakAtTheirLastBlank) {
  // Counts 7 units per character, which makes the result independent of fonts: "Backup off" is 70
  // wide and stays whole, "Backup is disabled!" is 133 and is broken.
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
  // Code 0 means no error and gives no line at all.
  EXPECT_EQ(NoticeErrorLine(0), "");
}

}  // namespace
}  // namespace kelo::controller
