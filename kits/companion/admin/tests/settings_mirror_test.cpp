/*
 * Checks how a SettingsMirror becomes server.ini and its two side files, and how it comes back.
 * ServerIniBytes is compared byte for byte; SaveMirror is followed by LoadMirror and by the
 * controller's own LoadServerSettings, so both readers must agree with the writer. Other tests
 * cover the sealing of the side files, the MyKelo condition and saves or loads that fail. The
 * files live in the conf folder of a temporary data folder.
 */
#include "kits/companion/admin/settings_mirror.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;

// Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The side files are sealed with an installation key of the test's own.
struct DataFolder {
  kelo::crypto::testing::InstallationKeyGuard key;
  TempFolder folder{"controller_admin"};
  // Saving does not create conf, so it has to be there before the first SaveMirror.
  DataFolder() { fs::create_directories(folder.path() / "conf"); }
  fs::path conf(const std::string& name) const { return folder.path() / "conf" / name; }
};

SettingsMirror Filled() {
  SettingsMirror mirror;
  mirror.host = "192.168.10.4";
  // The mirror keeps gdt_path with doubled backslashes but backup_dir with single ones. In
  // server.ini both are doubled, so the writer must double the second and leave the first alone;
  // doubling gdt_path again would corrupt it.
  mirror.gdt_path = DoubleBackslashes("C:\\gdt");
  mirror.backup_dir = "D:\\backup";
  mirror.record_folder = "/mnt/records";
  mirror.copy_process_doc = 1;
  // The semicolon inside the password checks that the connection text survives a save and load
  // whole.
  mirror.rovu_connection_text = "DSN=ROVU;Uid=admin;Pwd=se;cret;";
  return mirror;
}

TEST(SettingsMirrorTest, WritesEverySectionInTheReadersOrder) {
  SettingsMirror mirror = Filled();
  // A port of 0 leaves its line out: SERVICE then holds UDP alone.
  mirror.tcp_port = 0;
  // The connection text filled in above does not show up in these bytes; it goes to the
  // RovuConnParam file.
  EXPECT_EQ(ServerIniBytes(mirror, false),
            "[SRV_ADDR]\r\nHOST=192.168.10.4\r\n[SERVICE]\r\nUDP=7777\r\n"
            "[GDT]\r\nPATH=C:\\\\gdt\r\nPREFIX=KELOGDT\r\nCOPY_PROCESS_DOC=1\r\n"
            "[DBCONN]\r\nDBHOST=localhost\r\nDBPORT=3306\r\n[ROVU]\r\nENABLED=0\r\n"
            "[BACKUP]\r\nACTIVE=0\r\nBACKUP_DIR=D:\\\\backup\r\n[RECORDFOLDER]\r\nUNC=/mnt/records\r\n");
}

TEST(SettingsMirrorTest, WebServiceSectionOnlyWhileMyKeloIsActive) {
  struct Case {
    bool mykelo;
    std::string user;
    std::string tail;
  };
  // A user name alone does not bring the section: MyKelo must be active. When it is active without
  // a user, the section's header is still written, with no entry under it.
  const Case cases[] = {
      {false, "svc", "UNC=/mnt/records\r\n"},
      {true, "", "UNC=/mnt/records\r\n[WS_INFO]\r\n"},
      {true, "svc", "UNC=/mnt/records\r\n[WS_INFO]\r\nWS_SYS_USER=svc\r\n"},
  };
  for (const Case& c : cases) {
    SettingsMirror mirror = Filled();
    mirror.ws_sys_user = c.user;
    const std::string bytes = ServerIniBytes(mirror, c.mykelo);
    EXPECT_EQ(bytes.substr(bytes.size() - c.tail.size()), c.tail) << c.mykelo << c.user;
  }
}

TEST(SettingsMirrorTest, SavedFilesReadBackThroughTheControllersReader) {
  DataFolder data;
  SettingsMirror mirror = Filled();
  mirror.host = "Gerätehaus";
  mirror.ws_sys_user = "svc";
  mirror.ws_credential = "pässwört";
  ASSERT_TRUE(SaveMirror(data.folder.path(), mirror, true).ok());
  for (const char* name : {"server.ini", "MyKeloCred", "RovuConnParam"}) {
    struct stat info {};
    // The mask drops the file type bits. What remains must be read and write for the owner, read
    // for the group and nothing for others, on the side files as well as on server.ini.
    ASSERT_EQ(::stat(data.conf(name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 0777, 0640u) << name;
  }
  // server.ini is written in a single-byte code page: the umlaut is the one byte E4 and not the
  // two bytes of UTF-8. The mirror itself holds UTF-8, as the reread host shows.
  EXPECT_NE(ReadBytes(data.conf("server.ini")).find("HOST=Ger\xE4tehaus\r\n"), std::string::npos);

  // The controller's reader undoes the doubling for both paths. LoadMirror further down undoes it
  // for backup_dir and keeps gdt_path doubled, so its result can be saved again without a change
  // to the file.
  kelo::controller::ServerSettings controller_view;
  ASSERT_EQ(kelo::controller::LoadServerSettings(data.folder.path(), true, controller_view).result,
            kelo::controller::LoadResult::kRead);
  EXPECT_EQ(controller_view.gdt_path, "C:\\gdt");
  EXPECT_EQ(controller_view.backup_dir, "D:\\backup");
  EXPECT_EQ(controller_view.ws_credential, "pässwört");
  EXPECT_EQ(controller_view.rovu_connection_text, mirror.rovu_connection_text);

  SettingsMirror reread;
  ASSERT_FALSE(LoadMirror(data.folder.path(), true, reread).failed);
  EXPECT_EQ(reread.gdt_path, "C:\\\\gdt");
  EXPECT_EQ(reread.backup_dir, "D:\\backup");
  EXPECT_EQ(reread.host, "Gerätehaus");
  EXPECT_EQ(reread.copy_process_doc, 1);
  EXPECT_EQ(reread.ws_sys_user, "svc");
  EXPECT_EQ(reread.ws_credential, "pässwört");
}

TEST(SettingsMirrorTest, CredentialFileOnlyWhileMyKeloIsActive) {
  DataFolder data;
  SettingsMirror mirror = Filled();
  mirror.ws_credential = "secret";
  ASSERT_TRUE(SaveMirror(data.folder.path(), mirror, false).ok());
  EXPECT_FALSE(fs::exists(data.conf("MyKeloCred")));
  // With MyKelo off the loader must ignore this file. If it read the garbage, the load would fail
  // or the credential would not be empty.
  std::ofstream(data.conf("MyKeloCred")) << "garbage that the reader must not open";
  ::chmod(data.conf("MyKeloCred").c_str(), 0600);
  SettingsMirror reread;
  ASSERT_FALSE(LoadMirror(data.folder.path(), false, reread).failed);
  EXPECT_EQ(reread.ws_credential, "");
}

// What the controller stored in the scrambled form of earlier versions is
// read, and sealed once saved; a sealed file holds no secret in the clear
// and opens under no other installation's key.
TEST(SettingsMirrorTest, SideFilesAreSealedWithTheInstallationKey) {
  DataFolder data;
  const std::string account = "DSN=ROVU;Uid=MyUID;Pwd=TcJRF;";
  std::ofstream(data.conf("server.ini"), std::ios::binary) << ServerIniBytes(Filled(), true);
  // Both side files are scrambled as UTF-16 and stored as UTF-8, but with different keys:
  // DefaultKey for the connection and CredentialKey for the credential. Swapping them would make
  // the load below give wrong text.
  std::ofstream(data.conf("RovuConnParam"), std::ios::binary)
      << kelo::text::Utf16ToUtf8(kelo::controller::ScrambleText(kelo::text::Utf8ToUtf16(account), kelo::controller::DefaultKey()));
  std::ofstream(data.conf("MyKeloCred"), std::ios::binary)
      << kelo::text::Utf16ToUtf8(kelo::controller::ScrambleText(u"pässwört", kelo::controller::CredentialKey()));
  for (const char* name : {"server.ini", "RovuConnParam", "MyKeloCred"}) ::chmod(data.conf(name).c_str(), 0600);
  SettingsMirror mirror;
  ASSERT_FALSE(LoadMirror(data.folder.path(), true, mirror).failed);
  EXPECT_EQ(mirror.rovu_connection_text, account);
  EXPECT_EQ(mirror.ws_credential, "pässwört");

  ASSERT_TRUE(SaveMirror(data.folder.path(), mirror, true).ok());
  for (const auto& [name, secret] : {std::pair<std::string, std::string>{"RovuConnParam", "TcJRF"},
                                     {"MyKeloCred", "pässwört"}}) {
    // A sealed file begins with the four bytes KPS1, and the password must not be found anywhere
    // in it as plain bytes.
    const std::string bytes = ReadBytes(data.conf(name));
    EXPECT_EQ(bytes.substr(0, 4), "KPS1") << name;
    EXPECT_EQ(bytes.find(secret), std::string::npos) << name;
  }
  SettingsMirror reread;
  ASSERT_FALSE(LoadMirror(data.folder.path(), true, reread).failed);
  EXPECT_EQ(reread.rovu_connection_text, account);
  EXPECT_EQ(reread.ws_credential, "pässwört");

  // With another installation's key the load fails and both fields stay empty, so the mirror does
  // not end up with half-decoded text.
  data.key.UseAnotherInstallation();
  SettingsMirror elsewhere;
  EXPECT_TRUE(LoadMirror(data.folder.path(), true, elsewhere).failed);
  EXPECT_EQ(elsewhere.ws_credential, "");
  EXPECT_EQ(elsewhere.rovu_connection_text, "");
}

TEST(SettingsMirrorTest, FailedSaveStopsAtTheFileItNames) {
  DataFolder data;
  ASSERT_TRUE(SaveMirror(data.folder.path(), Filled(), false).ok());
  const std::string before = ReadBytes(data.conf("server.ini"));
  fs::remove(data.conf("RovuConnParam"));
  // A directory under the file's name can't be opened for writing, which makes the save fail at
  // this file.
  fs::create_directory(data.conf("RovuConnParam"));
  SettingsMirror changed = Filled();
  changed.tcp_port = 4000;
  const SaveOutcome outcome = SaveMirror(data.folder.path(), changed, false);
  EXPECT_EQ(outcome.error, SaveError::kRovuNotOpened);
  EXPECT_EQ(SaveErrorText(outcome), "Error: Can't open Rovu settings file: " + data.conf("RovuConnParam").string() + "\n");
  // server.ini is written before the side file and is not rolled back: it already holds port 4000
  // when the save reports its error. Callers must expect a failed save to have changed part of the
  // files.
  EXPECT_NE(ReadBytes(data.conf("server.ini")), before);

  const SaveOutcome missing = SaveMirror(data.folder.path() / "absent", changed, false);
  // Without a conf folder the save stops at server.ini, the first file it writes.
  EXPECT_EQ(missing.error, SaveError::kIniNotOpened);
}

TEST(SettingsMirrorTest, MissingFileLoadsAsFailureWithDefaults) {
  DataFolder data;
  SettingsMirror mirror;
  mirror.db_host = "changed";
  const MirrorLoad load = LoadMirror(data.folder.path(), false, mirror);
  EXPECT_TRUE(load.failed);
  // A missing server.ini is a failure without any error text, so failed has to be checked and not
  // the list.
  EXPECT_TRUE(load.errors.empty());
  // DefaultMirror is handed a mirror with a changed db_host and still gives localhost.
  const SettingsMirror defaults = DefaultMirror(mirror);
  EXPECT_EQ(defaults.db_host, "localhost");
  EXPECT_EQ(defaults.tcp_port, 3000);
  EXPECT_EQ(defaults.gdt_prefix, "KELOGDT");
}

TEST(SettingsMirrorTest, FirstUsableAddressSkipsLoopback) {
  EXPECT_EQ(FirstUsableAddress({"127.0.0.1", "0.0.0.0"}), "NO_IP_FOUND");
  EXPECT_EQ(FirstUsableAddress({}), "NO_IP_FOUND");
  EXPECT_EQ(FirstUsableAddress({"127.0.0.1", "10.0.0.7", "10.0.0.8"}), "10.0.0.7");
}

}  // namespace
}  // namespace kelo::controller_admin
