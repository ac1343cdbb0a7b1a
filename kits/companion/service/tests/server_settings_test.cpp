/*
 * Checks the reading rules on ini text held in memory, then the two forms of side files, and last
 * the search and load on real files in a temporary folder. Apply is the short way in for tests
 * that look at settings alone; tests of status bits call ApplyServerIni themselves. Scrambled
 * input is made with ScrambleText, the same function that decoding uses, so those tests prove that
 * the two directions agree, not that the stored bytes have a fixed form.
 */
#include "kits/companion/service/server_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <optional>

#include "kits/companion/service/status_word.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sys::testing::TempFolder;

// Takes the settings by value, so a case starts from its own copy and cannot affect the next one.
// Status changes are dropped.
ServerSettings Apply(const std::string& ini, bool portal = false, ServerSettings settings = {}) {
  StatusChange status;
  ApplyServerIni(ini, portal, settings, status);
  return settings;
}

TEST(ServerSettingsTest, EveryKeyFollowsItsRule) {
  struct Case {
    const char* what;
    std::string ini;
    std::function<bool(const ServerSettings&)> holds;
  };
  // These starting values differ from the defaults, so a rule that keeps the old value can be told
  // from one that resets it: an empty PREFIX must leave "OLD", an absent one must give "KELOGDT".
  ServerSettings before;
  before.gdt_prefix = "OLD";
  before.copy_process_doc = 1;
  // The C++ literals double each backslash once more: four in the source are two in the file and
  // one in the value. With a single one in the file, "\G" vanishes as a whole and "C:DT" remains.
  const Case cases[] = {
      {"host", "[SRV_ADDR]\r\nHOST=192.168.1.5\r\n", [](auto& s) { return s.host == "192.168.1.5"; }},
      {"ports", "[SERVICE]\r\nTCP=3100\r\nUDP=7700\r\n", [](auto& s) { return s.tcp_port == 3100 && s.udp_port == 7700; }},
      {"TCP 0 keeps the port", "[SERVICE]\r\nTCP=0\r\nUDP=x\r\n", [](auto& s) { return s.tcp_port == 3000 && s.udp_port == 7777; }},
      {"doubled backslashes", "[GDT]\r\nPATH=C:\\\\GDT\r\n", [](auto& s) { return s.gdt_path == "C:\\GDT"; }},
      {"single backslash drops", "[GDT]\r\nPATH=C:\\GDT\r\n", [](auto& s) { return s.gdt_path == "C:DT"; }},
      {"quoted value", "[BACKUP]\r\nBACKUP_DIR=\"/srv/b k\"\r\n", [](auto& s) { return s.backup_dir == "/srv/b k"; }},
      {"escapes", "[RECORDFOLDER]\r\nUNC=a\\tb\\\"c\r\n", [](auto& s) { return s.record_folder == "a\tb\"c"; }},
      {"PREFIX absent", "[GDT]\r\n", [](auto& s) { return s.gdt_prefix == "KELOGDT"; }},
      {"PREFIX empty keeps", "[GDT]\r\nPREFIX=\r\n", [](auto& s) { return s.gdt_prefix == "OLD"; }},
      {"PREFIX set", "[GDT]\r\nPREFIX=PX\r\n", [](auto& s) { return s.gdt_prefix == "PX"; }},
      {"COPY_PROCESS_DOC 2 keeps", "[GDT]\r\nCOPY_PROCESS_DOC=2\r\n", [](auto& s) { return s.copy_process_doc == 1; }},
      {"COPY_PROCESS_DOC no number", "[GDT]\r\nCOPY_PROCESS_DOC=ja\r\n", [](auto& s) { return s.copy_process_doc == 0; }},
      {"database", "[DBCONN]\r\nDBHOST=db1\r\nDBPORT=3307\r\n", [](auto& s) { return s.db_host == "db1" && s.db_port == 3307; }},
      {"switches", "[ROVU]\r\nENABLED=1\r\n[BACKUP]\r\nACTIVE=1\r\n", [](auto& s) { return s.rovu_active == 1 && s.backup_active == 1; }},
      {"missing section looks in the one before", "[DBCONN]\r\nENABLED=1\r\n", [](auto& s) { return s.rovu_active == 1; }},
      {"keys before any section", "HOST=10.0.0.9\r\n", [](auto& s) { return s.host == "10.0.0.9"; }},
      {"Windows-1252", "[GDT]\r\nPREFIX=Gr\xFC\xDF\r\n", [](auto& s) { return s.gdt_prefix == "Gr\xC3\xBC\xC3\x9F"; }},
      {"WS_INFO ignored in normal mode", "[WS_INFO]\r\nWS_SYS_USER=portal\r\n", [](auto& s) { return s.ws_sys_user.empty(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(Apply(c.ini, false, before))) << c.what;
  // The same text that the last case ignores is taken once portal mode is on.
  EXPECT_EQ(Apply("[WS_INFO]\r\nWS_SYS_USER=portal\r\n", true).ws_sys_user, "portal");
}

TEST(ServerSettingsTest, HostAndGdtPathClearTheMissingSettingBit) {
  StatusChange status;
  status.Set(kSettingMissing);
  ServerSettings settings;
  // HOST is present but empty, which is enough: Clear withdraws the earlier Set and marks the bit
  // as cleared, so applying the change to a word holding just that bit gives 0.
  ApplyServerIni("[SRV_ADDR]\r\nHOST=\r\n", false, settings, status);
  EXPECT_EQ(status.Apply(kSettingMissing), 0u);
  EXPECT_EQ(settings.host, "");
}

TEST(ServerSettingsTest, ScramblingTwiceGivesTheTextBack) {
  // 70 units are longer than both keys (22 and 31), so the key has to repeat within the text.
  const std::u16string long_text(70, u'k');
  // The empty view stands for the default key.
  for (std::u16string_view key : {CredentialKey(), DefaultKey(), std::u16string_view()}) {
    EXPECT_EQ(ScrambleText(ScrambleText(long_text, key), key), long_text);
    EXPECT_NE(ScrambleText(long_text, key), long_text);
  }
  // The key starts again from its first character.
  const std::u16string scrambled = ScrambleText(long_text, u"ab");
  // With a key of two units, positions 0 and 2 use the same one, so equal letters there scramble
  // alike.
  EXPECT_EQ(scrambled[0], scrambled[2]);
}

TEST(ServerSettingsTest, SideFilesDecodeOnlyToWholeTexts) {
  const auto utf8_of = [](std::u16string_view units) { return kelo::text::Utf16ToUtf8(units); };
  const std::u16string secret = u"geheim\u00fc";
  const std::string written = utf8_of(ScrambleText(secret, CredentialKey()));
  EXPECT_EQ(DecodeSideFile(written, CredentialKey()), utf8_of(secret));
  // The UTF-8 mark is removed before descrambling; left in, it would be a unit of its own and
  // shift the key by one.
  EXPECT_EQ(DecodeSideFile("\xEF\xBB\xBF" + written, CredentialKey()), utf8_of(secret));
  // A text that descrambles to a zero character.
  const std::string zero = utf8_of(std::u16string(1, CredentialKey()[0]));
  // The one stored unit equals the first key unit, so the XOR gives 0.
  EXPECT_FALSE(DecodeSideFile(zero, CredentialKey()));
  // A lone surrogate, written as UTF-16 with its mark.
  std::string lone = "\xFF\xFE";
  // XOR with the first key unit gives 0xD800 back, a high surrogate with nothing after it. The
  // stored unit is a surrogate too, which strict UTF-8 could not carry, hence the UTF-16 form.
  const char16_t unit = static_cast<char16_t>(0xD800 ^ CredentialKey()[0]);
  // Low byte first, as the mark FF FE announces.
  lone += static_cast<char>(unit & 0xFF);
  lone += static_cast<char>(unit >> 8);
  EXPECT_FALSE(DecodeSideFile(lone, CredentialKey()));
  // C3 opens a two-byte sequence that never ends, so the strict conversion refuses it.
  EXPECT_FALSE(DecodeSideFile("\xC3", CredentialKey()));
}

// Both forms are read: the sealed one under this installation's key only,
// and never as scrambled when it does not open.
TEST(ServerSettingsTest, SealedSideFilesOpenUnderTheInstallationKeyOnly) {
  // Must live through the whole test, as sealing and opening both use the installation key.
  kelo::crypto::testing::InstallationKeyGuard key;
  const std::string secret = "DSN=ROVU;Uid=u;Pwd=geheim\xC3\xBC;";
  const std::optional<std::string> sealed = SealSideFile(secret);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->find("geheim"), std::string::npos);
  // Either built-in key gives the same text, since the sealed form does not use the argument.
  EXPECT_EQ(DecodeSideFile(*sealed, DefaultKey()), secret);
  EXPECT_EQ(DecodeSideFile(*sealed, CredentialKey()), secret);
  EXPECT_EQ(DecodeSideFile(*SealSideFile(""), DefaultKey()), "");
  const std::string scrambled = kelo::text::Utf16ToUtf8(ScrambleText(kelo::text::Utf8ToUtf16(secret), DefaultKey()));
  EXPECT_EQ(DecodeSideFile(scrambled, DefaultKey()), secret);

  std::string changed = *sealed;
  // Flipping one bit of the last byte leaves the marker whole, so the file still counts as sealed
  // and must be refused instead of descrambled.
  changed.back() = static_cast<char>(changed.back() ^ 1);
  EXPECT_FALSE(DecodeSideFile(changed, DefaultKey()));
  // The explicit length 3 keeps the zero inside the string. Such a text can be sealed, but
  // decoding refuses it.
  EXPECT_FALSE(DecodeSideFile(*SealSideFile(std::string("a\0b", 3)), DefaultKey()));
  // Comes last because `sealed` no longer opens from here on.
  key.UseAnotherInstallation();
  EXPECT_FALSE(DecodeSideFile(*sealed, DefaultKey()));
}

TEST(ServerSettingsTest, DataFilesAreFoundUnderTheDataFolderOnly) {
  TempFolder folder("controller_find");
  std::filesystem::create_directories(folder / "conf");
  std::ofstream(folder / "conf" / "server.ini") << "";
  EXPECT_EQ(FindDataFile("server.ini", folder.path()), folder.path() / "conf" / "server.ini");
  EXPECT_EQ(FindDataFile("server.ini#2", folder.path()), folder.path() / "conf" / "server.ini#2");
  // conf/../conf/server.ini does exist, so it is the check for a slash that makes this result
  // empty, not a missing file.
  EXPECT_EQ(FindDataFile("../conf/server.ini", folder.path()), std::filesystem::path());
  EXPECT_EQ(FindDataFile("server.ini", ""), std::filesystem::path());
  EXPECT_EQ(FindDataFile("other.ini", folder.path()), std::filesystem::path());
}

TEST(ServerSettingsTest, LoadReadsSideFilesOfPrivateModeOnly) {
  TempFolder folder("controller_load");
  std::filesystem::create_directories(folder / "conf");
  std::ofstream(folder / "conf" / "server.ini") << "[SRV_ADDR]\r\nHOST=10.0.0.7\r\n";
  const std::filesystem::path credential = folder / "conf" / "MyKeloCred";
  std::ofstream(credential) << kelo::text::Utf16ToUtf8(ScrambleText(u"pw", CredentialKey()));
  struct Case {
    mode_t mode;
    bool portal;
    LoadResult result;
    std::string credential;
  };
  // 0644 fails for the read bit of others. In normal mode the credential is not looked at, so the
  // same mode does no harm to the result.
  const Case cases[] = {
      {0600, true, LoadResult::kRead, "pw"},
      {0640, true, LoadResult::kRead, "pw"},
      {0644, true, LoadResult::kUnreadable, ""},
      {0644, false, LoadResult::kRead, ""},
  };
  for (const Case& c : cases) {
    ::chmod(credential.c_str(), c.mode);
    ServerSettings settings;
    const LoadOutcome outcome = LoadServerSettings(folder.path(), c.portal, settings);
    EXPECT_EQ(outcome.result, c.result) << std::oct << c.mode;
    EXPECT_EQ(settings.ws_credential, c.credential) << std::oct << c.mode;
    // Holds for the failing case as well: the ini values are applied before the side files and
    // stay.
    EXPECT_EQ(settings.host, "10.0.0.7");
  }
  ServerSettings untouched;
  EXPECT_EQ(LoadServerSettings(folder / "none", false, untouched).result, LoadResult::kNotFound);
}

TEST(ServerSettingsTest, HostAddressesAreComparedWhole) {
  EXPECT_EQ(UsableHostAddresses({"127.0.0.1", "10.0.0.0", "0.0.0.0", "192.168.1.5", "127.0.0.10"}),
            (std::vector<std::string>{"10.0.0.0", "192.168.1.5", "127.0.0.10"}));
  EXPECT_TRUE(UsableHostAddresses({"127.0.0.1", "0.0.0.0"}).empty());
}

}  // namespace
}  // namespace kelo::controller
