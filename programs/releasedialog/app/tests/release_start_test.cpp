// The start of the release dialog: its command line, its settings in a
// registry of the test's own, server.ini, and the release job fetched from
// the controller's job server in a process of its own.
#include "programs/releasedialog/app/release_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <wx/init.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/exchange/testing/peer_process.h"
#include "programs/releasedialog/app/release_job.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

namespace fs = std::filesystem;

TEST(CommandLineTest, FieldsTakeTheirDefaultsAndLanguages) {
  const ReleaseEndpoint defaults;
  ReleaseEndpoint french;
  french.item = "abc";
  french.language = "FR";
  EXPECT_EQ(SplitCommandLine(JoinArguments({})), defaults);
  // One argument of joined fields and five separate ones must give the same endpoint, and "none"
  // in either case keeps the default of its field.
  EXPECT_EQ(SplitCommandLine(JoinArguments({"abc:none:none:none:FR"})), french);
  EXPECT_EQ(SplitCommandLine(JoinArguments({"abc", "none", "NONE", "none", "FR"})), french);
  // The spaces survive because each argument gets its ":" first and white space is cut only at the
  // right end of the joined text, where a ":" now stands.
  EXPECT_EQ(JoinArguments({"abc", "FR  "}), "abc:FR  :");
  // A starter with a server of its own names it in one argument.
  const ReleaseEndpoint own = SplitCommandLine(JoinArguments({"rec1.dat:localhost:5000"}));
  EXPECT_EQ(own.item, "rec1.dat");
  EXPECT_EQ(own.service, "5000");
  EXPECT_EQ(own.topic, "STD_ReleaseJob");
  // The empty second field keeps its default without ending the split, since "7" still follows the
  // second ":"; it therefore lands in the third field, the service.
  EXPECT_EQ(SplitCommandLine("a::7").service, "7");

  struct Case {
    const char* code;
    wxLanguage language;
  };
  // Codes match in upper or lower case; an unknown or empty one falls back to English.
  for (const Case& entry : {Case{"DE", wxLANGUAGE_GERMAN}, Case{"de", wxLANGUAGE_GERMAN},
                            Case{"FR", wxLANGUAGE_FRENCH}, Case{"no", wxLANGUAGE_NORWEGIAN_BOKMAL},
                            Case{"EN", wxLANGUAGE_ENGLISH}, Case{"xx", wxLANGUAGE_ENGLISH},
                            Case{"", wxLANGUAGE_ENGLISH}})
    EXPECT_EQ(LanguageOfCode(entry.code), entry.language) << entry.code;
}

class SettingsTest : public ::testing::Test {
 protected:
  // The variable must be set before the first registry call, so that the test reads and writes
  // only below its own folder. The folders "gone" and "moved" are deliberately not made here, as
  // later tests need paths that do not exist.
  void SetUp() override {
    ASSERT_EQ(::setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1), 0);
    fs::create_directories(folder_.path() / "registry");
    fs::create_directories(folder_.path() / "app");
    fs::create_directories(folder_.path() / "data" / "conf");
    fs::create_directories(folder_.path() / "chart");
  }
  // An empty name writes the key's default value, which the registry calls address with a null
  // name. The size includes the terminating zero, as REG_SZ data requires. Creating a key that
  // exists just opens it, so a second call overwrites the value.
  static void SetText(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              static_cast<LONG>(ERROR_SUCCESS));
    RegSetValueExA(opened, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(opened);
  }
  // Gives both required paths existing folders, so that any message a test sees afterwards comes
  // from what that test itself sets.
  void Install() {
    SetText(HKEY_LOCAL_MACHINE, kInstallationKey, "BaseAppPath", (folder_.path() / "app").string());
    SetText(HKEY_LOCAL_MACHINE, kInstallationKey, "BaseDataPath", (folder_.path() / "data").string());
  }
  // Opening the stream truncates the file, so a second call leaves nothing of the first text, such
  // as its DBHOST line.
  void WriteIni(const std::string& text) {
    std::ofstream(folder_.path() / "data" / "conf" / "server.ini", std::ios::binary) << text;
  }

  kelo::sys::testing::TempFolder folder_{"release_settings"};
};

TEST_F(SettingsTest, InstallationPathsAreRequired) {
  ReleaseSettings none = ReadSettings();
  EXPECT_TRUE(none.fatal);
  // Every step is tried: the key and both paths are told of.
  EXPECT_EQ(none.messages.size(), 3u);
  // Writing the values also makes the key, so its message disappears and two of the three remain.
  // An empty path and a path to a missing folder have different messages, and either is fatal.
  SetText(HKEY_LOCAL_MACHINE, kInstallationKey, "BaseAppPath", "");
  SetText(HKEY_LOCAL_MACHINE, kInstallationKey, "BaseDataPath", (folder_.path() / "gone").string());
  const ReleaseSettings wrong = ReadSettings();
  EXPECT_TRUE(wrong.fatal);
  EXPECT_EQ(wrong.messages, (std::vector<std::string>{"ERROR: Application path is empty, can't load configuration",
                                                      "ERROR: Database path does not exist, can't load configuration"}));
  Install();
  const ReleaseSettings good = ReadSettings();
  EXPECT_FALSE(good.fatal);
  EXPECT_EQ(good.data_path, (folder_.path() / "data").string());
  EXPECT_EQ(good.release_instrument, 0);
  // Without the chart view's registration there are no labels, and no message.
  EXPECT_EQ(good.label_folder, "");
  EXPECT_TRUE(good.messages.empty());
}

TEST_F(SettingsTest, LabelFolderIsTheChartViewsModuleFolderUnlessSet) {
  Install();
  // The module is registered in the key's default value, and the label folder is the folder part
  // of it. The library file is never created: the folder's existence is enough.
  SetText(HKEY_CLASSES_ROOT, kChartViewModuleKey, "", (folder_.path() / "chart" / "libkelo_chart.so").string());
  EXPECT_EQ(ReadSettings().label_folder, (folder_.path() / "chart").string());
  // A registered module whose folder is missing is told of, unlike a missing registration, but
  // costs only the labels: the start is not fatal.
  SetText(HKEY_CLASSES_ROOT, kChartViewModuleKey, "", (folder_.path() / "moved" / "libkelo_chart.so").string());
  const ReleaseSettings moved = ReadSettings();
  EXPECT_EQ(moved.label_folder, "");
  EXPECT_EQ(moved.messages,
            std::vector<std::string>{"ERROR: KeloLabel Application path does not exist, can't print barcodes"});
  EXPECT_FALSE(moved.fatal);
  // The registration still points to the missing folder, so this result can only come from the
  // value set here.
  SetText(HKEY_LOCAL_MACHINE, kInstallationKey, kLabelFolderValue, (folder_.path() / "app").string());
  EXPECT_EQ(ReadSettings().label_folder, (folder_.path() / "app").string());
}

TEST_F(SettingsTest, LastUserAndLogLevel) {
  Install();
  // The call has to come first: it creates the key that the next lines open, with the level 0 they
  // read back.
  EXPECT_EQ(ReadDcomLogLevel(), 0);
  HKEY logging = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kDcomLoggingKey, 0, KEY_READ, &logging), static_cast<LONG>(ERROR_SUCCESS));
  // The level starts at 7 so that the 0 checked below must come from the registry. The size is the
  // room offered on entry and the bytes stored on return.
  DWORD type = 0, level = 7, size = sizeof level;
  EXPECT_EQ(RegQueryValueExA(logging, "LoggingEnabled", nullptr, &type, reinterpret_cast<BYTE*>(&level), &size),
            static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(level, 0u);
  RegCloseKey(logging);
  // The name has a letter outside ASCII, so it also checks that text comes back from the registry
  // unchanged.
  ASSERT_TRUE(WriteLastUser("Müller, Anna"));
  EXPECT_EQ(ReadSettings().last_user, "Müller, Anna");
}

TEST_F(SettingsTest, DatabaseServerComesFromServerIni) {
  // Starts as true to show that the call clears it when the file is simply absent.
  bool unreadable = true;
  const DatabaseServer missing = ReadDatabaseServer((folder_.path() / "data").string(), unreadable);
  EXPECT_FALSE(unreadable);
  EXPECT_EQ(missing.port, 3306);
  // "33o6" has a letter in it. The port then stays 3306 instead of becoming the leading 33, and
  // the host of the same file is still used.
  WriteIni("[DBCONN]\r\nDBHOST=db.local\r\nDBPORT=33o6\r\n");
  const DatabaseServer odd = ReadDatabaseServer((folder_.path() / "data").string(), unreadable);
  EXPECT_EQ(odd.host, "db.local");
  EXPECT_EQ(odd.port, 3306);
  // A port other than the default proves that the file's number is used at all; 3306 alone could
  // not.
  WriteIni("[DBCONN]\r\nDBPORT=3307\r\n");
  EXPECT_EQ(ReadDatabaseServer((folder_.path() / "data").string(), unreadable).port, 3307);
}

// The static object starts the toolkit on the first call and keeps it up until the process ends;
// later calls only report whether that start succeeded.
bool InitialiseToolkit() {
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

constexpr char kReleaseJob[] =
    "<OrlanData><ReleaseJob><Info><FileStamp>20261230</FileStamp><ProcID>17</ProcID><MedDevice>Vacuklav</MedDevice>"
    "<DevKeloID>4</DevKeloID></Info><ProcData><State>1</State><ProgName>134</ProgName></ProcData></ReleaseJob>"
    "</OrlanData>";

TEST(ReleaseJobTest, FetchedFromTheControllersServer) {
  kelo::sys::testing::TempFolder runtime{"release_job"};
  // Set before the controller process is started, because a child takes over the environment as it
  // is at that moment.
  ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1), 0);
  ASSERT_TRUE(InitialiseToolkit());
  ReleaseEndpoint endpoint = SplitCommandLine(JoinArguments({"rec1.dat", "none", "none", "none", "DE"}));
  // Fetched before any server listens: the answer is the state kMissing, and the same endpoint
  // works once the controller is up.
  EXPECT_EQ(FetchReleaseJob(endpoint).state, JobState::kMissing);
  // Serves on 4242, the service the endpoint keeps because its field is "none". A different number
  // here would leave the fetch without a partner.
  label::testing::PeerProcess controller(EXCHANGE_PEER, "controller", "4242", kReleaseJob);
  ASSERT_TRUE(controller.listening());
  const ReleaseJob job = FetchReleaseJob(endpoint);
  ASSERT_EQ(job.state, JobState::kRead);
  // Some values change their key on the way: MedDevice is found as "D4" and ProgName as "9", while
  // ProcID and DevKeloID keep their element names.
  EXPECT_EQ(job.values.GetValue("ProcID"), "17");
  EXPECT_EQ(job.values.GetValue("D4"), "Vacuklav");
  EXPECT_EQ(job.values.GetValue("DevKeloID"), "4");
  EXPECT_EQ(job.values.GetValue("9"), "134");
  // The server's answer to an unknown item is no release job.
  endpoint.item = "other.dat";
  EXPECT_NE(FetchReleaseJob(endpoint).state, JobState::kRead);
}

}  // namespace
}  // namespace kelo::release
