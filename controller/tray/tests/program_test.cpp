#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "controller/core/controller_startup.h"
#include "controller/core/testing/loop_runner.h"
#include "controller/data/testing/data_set_guard.h"
#include "controller/jobs/testing/open_descriptors.h"
#include "corelib/sqlite/testing/cipher_shell.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::controller {
namespace {

using kelo::ui::testing::WaitUntil;
using testing::OpenDescriptors;

std::string Program() { return std::string(KELO_BIN_DIR) + "/kelocontroller"; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

pid_t Start(const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<std::string> argv = {Program()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& argument : argv) raw.push_back(argument.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  return pid;
}

bool Ended(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }

// The program's servers are up: its log says so within the bound.
bool Listening(const std::filesystem::path& log) {
  return WaitUntil([&] { return ReadFile(log).find("UDP server listening.") != std::string::npos; }, 60000);
}

// A registry and data folder of the test's own for the program, for as long
// as it lives.
class Installation {
 public:
  // `more_ini` follows the network sections of "server.ini".
  explicit Installation(const std::string& more_ini = std::string()) {
    const char* previous = std::getenv("KELO_REGISTRY_DIR");
    if (previous != nullptr) kept_registry_ = previous;
    const std::string registry = (folder_ / "registry").string();
    ::setenv("KELO_REGISTRY_DIR", registry.c_str(), 1);
    std::filesystem::create_directories(folder_ / "data" / "conf");
    std::ofstream(folder_ / "data" / "conf" / "server.ini")
        << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << tcp_port_
        << "\r\nUDP=" << testing::FreeLoopbackPort(SOCK_DGRAM) << "\r\n"
        << more_ini;
    HKEY key = nullptr;
    created_ = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                               nullptr) == ERROR_SUCCESS;
    if (!created_) return;
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"BaseAppPath", folder_.path().string()},
                                      {"BaseDataPath", (folder_ / "data").string()}})
      RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
  ~Installation() {
    if (kept_registry_) {
      ::setenv("KELO_REGISTRY_DIR", kept_registry_->c_str(), 1);
    } else {
      ::unsetenv("KELO_REGISTRY_DIR");
    }
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  bool created() const { return created_; }
  std::filesystem::path log() const { return folder_ / "data" / "svr.log"; }
  std::filesystem::path root() const { return folder_.path(); }
  int tcp_port() const { return tcp_port_; }
  // Where the set's files are.
  std::filesystem::path set() const { return folder_ / "data" / "data"; }

 private:
  kelo::sys::testing::TempFolder folder_{"controller_program"};
  int tcp_port_ = testing::FreeLoopbackPort(SOCK_STREAM);
  std::optional<std::string> kept_registry_;
  bool created_ = false;
};

// The program on a registry and data folder of the test's own: a second
// start ends at once and leaves the first running, a third hands the
// settings signal over, and SIGTERM ends the first as Quit does.
TEST(ControllerProgramTest, SecondStartEndsSilentlyAndTheSignalReachesTheFirst) {
  Installation installation;
  ASSERT_TRUE(installation.created());
  const std::filesystem::path log = installation.log();
  const pid_t first = Start({});
  ASSERT_GT(first, 0);
  int status = 0;
  ASSERT_TRUE(Listening(log))
      << ReadFile(log);
  const pid_t second = Start({});
  EXPECT_TRUE(WaitUntil([&] { return Ended(second, &status); }, 30000));
  EXPECT_FALSE(Ended(first, &status));

  const pid_t signaller = Start({"-signal", "7"});
  EXPECT_TRUE(WaitUntil([&] { return Ended(signaller, &status); }, 30000));
  EXPECT_NE(ReadFile(log).find("Restarting controller ..."), std::string::npos);

  kill(first, SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return Ended(first, &status); }, 30000));
  EXPECT_NE(ReadFile(log).find("Kelo Controller is shut down."), std::string::npos);
}

// The program finds the catalog installed beside its folder and speaks the
// language of the user's locale, installed on the machine or not.
TEST(ControllerProgramTest, TheProgramSpeaksTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    const char* listening;
    const char* shut_down;
  };
  const Case cases[] = {
      {"de_CH.UTF-8", "UDP-Server bereit.", "Kelo Controller ist beendet."},
      {"fr_FR.UTF-8", "UDP server listening.", "Kelo Controller is shut down."},
  };
  for (const Case& c : cases) {
    Installation installation;
    ASSERT_TRUE(installation.created());
    const char* previous = std::getenv("LC_ALL");
    const std::optional<std::string> kept = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("LC_ALL", c.locale, 1);
    const pid_t program = Start({});
    if (kept) {
      ::setenv("LC_ALL", kept->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
    ASSERT_GT(program, 0);
    const std::filesystem::path log = installation.log();
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find(c.listening) != std::string::npos; }, 60000))
        << ReadFile(log);
    kill(program, SIGTERM);
    int status = 0;
    EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find(c.shut_down), std::string::npos) << text;
    EXPECT_EQ(text.find("Unable to init language!"), std::string::npos) << text;
  }
}

// The program as a user starts it serves clients one after the other and
// many at once, and a crowd of connections that never say who they are
// neither keeps it from serving a new client nor keeps its descriptors:
// they are closed within the time-out or refused by the cap.
TEST(ControllerProgramTest, ClientsAreServedOneAfterTheOtherAndAtOnceBesideASilentCrowd) {
  Installation installation;
  ASSERT_TRUE(installation.created());
  const std::filesystem::path log = installation.log();
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  ASSERT_TRUE(Listening(log))
      << ReadFile(log);
  const std::size_t descriptors = OpenDescriptors(program);

  kelo::sys::testing::TempFolder results("controller_crowd");
  const std::string result = (results / "result").string();
  {
    testing::PythonPeer peer({testing::ControllerTestingScript("crowd_peer.py"), result,
                              std::to_string(installation.tcp_port()), "3", "200", "1000"});
    EXPECT_TRUE(WaitUntil([&] { return peer.Ended(); }, 240000));
    EXPECT_EQ(peer.ExitCode(), 0);
  }
  const std::map<std::string, std::string> got = testing::ReadPeerResults(result);
  const std::map<std::string, std::string> expected = {
      {"successive", "3"},   {"at_once", "200"},       {"silent_opened", "1000"},
      {"served_while_held", "1"}, {"silent_closed", "1000"}, {"served_after", "1"}};
  for (const auto& [name, value] : expected) {
    const auto found = got.find(name);
    EXPECT_TRUE(found != got.end() && found->second == value)
        << name << "=" << (found == got.end() ? "(none)" : found->second);
  }
  EXPECT_TRUE(WaitUntil([&] { return OpenDescriptors(program) == descriptors; }, 30000))
      << OpenDescriptors(program) << " descriptors open, " << descriptors << " before";

  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
}

std::vector<std::filesystem::path> Archives(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("KeloBak-", 0) == 0 && entry.path().extension() == ".dbk") found.push_back(entry.path());
  }
  return found;
}

// With the key file, the set made by the updater and backups on: the start
// leaves an archive of the set in the backup folder, opens the set and
// writes its audit entries there as rows (the one made before the set
// opened first), and no failure reaches svr.log.
TEST(ControllerProgramTest, TheStartBacksUpTheSetOpensItAndAuditsIntoIt) {
  using kelo::sys::testing::Quoted;
  using kelo::sys::testing::RunCommand;
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder backups("controller_backups");
  Installation installation("[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" + backups.path().string() + "\r\n");
  ASSERT_TRUE(installation.created());
  std::filesystem::create_directories(installation.set());
  const auto made = RunCommand(Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " +
                               Quoted(installation.set()));
  ASSERT_EQ(made.status, 0) << made.output;

  const std::filesystem::path log = installation.log();
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find("Database online") != std::string::npos; }, 60000))
      << ReadFile(log);
  kill(program, SIGTERM);
  int status = 0;
  ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));

  const std::vector<std::filesystem::path> archives = Archives(backups.path());
  ASSERT_EQ(archives.size(), 1u);
  const auto listed = RunCommand(
      "python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print(\",\".join(z.namelist()), "
      "z.testzip())' " +
      Quoted(archives.front()));
  EXPECT_EQ(listed.output, "MastData.db,PatData.db,ProcData.db,Sysdata.db,OrlanSys.db None\n");

  const auto rows = kelo::sqlite::testing::CipherShell(
      installation.set() / "SysData.db", data::testing::kTestSecrets.key,
      "SELECT EntryLevel || '|' || EntryUserName || '|' || EntryText FROM tblAuditTrail"
      " WHERE EntryText NOT LIKE '%KeloDesk%' ORDER BY rowid;");
  ASSERT_EQ(rows.status, 0) << rows.output;
  // Whether the link's failed connect (no main program runs beside the
  // test) is audited before the end depends on how fast the start goes.
  EXPECT_EQ(rows.output,
            "4|KELO_CONTROLLER|Backup successfully finished!\n"
            "4|KELO_CONTROLLER|Database online\n"
            "4|KELO_CONTROLLER|Kelo Controller is shut down.\n");

  // The test's display has no notification area, and no main program runs
  // beside the test for the link to reach, so the tray's line and the
  // link's are the failures expected.
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("systemtray icon") != std::string::npos || line.find("KeloDesk") != std::string::npos) continue;
    for (const char* failure : {"rror", "Err", "Can't", "Sorry", "not found"})
      EXPECT_EQ(line.find(failure), std::string::npos) << line;
  }
}

// A fresh installation's first start with backups on: the set's files are
// not there yet, and the start backs up what there is (empty entries) and
// comes up without a box that would hold it.
TEST(ControllerProgramTest, AFirstStartBacksUpTheEmptySetWithoutABox) {
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder backups("controller_backups");
  Installation installation("[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" + backups.path().string() + "\r\n");
  ASSERT_TRUE(installation.created());
  std::filesystem::create_directories(installation.set());
  const std::filesystem::path log = installation.log();
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  EXPECT_TRUE(Listening(log))
      << ReadFile(log);
  const std::string text = ReadFile(log);
  EXPECT_NE(text.find("Backup successfully finished!"), std::string::npos) << text;
  EXPECT_EQ(text.find("Can't start Backup!"), std::string::npos) << text;
  EXPECT_EQ(Archives(backups.path()).size(), 1u);
  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
}

// A first start under an open file mode mask leaves nothing of the data
// folder, the set, the registry or the backup to other accounts: the
// group of the accounts that run the system shares them, nobody else.
TEST(ControllerProgramTest, AFirstStartUnderAnOpenMaskLeavesNothingToOthers) {
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder backups("controller_backups");
  std::optional<Installation> installation;
  {
    // What the test makes for the program is closed before the program starts.
    kelo::sys::testing::ScopedMask closed(077);
    ::chmod(backups.path().c_str(), 0700);
    installation.emplace("[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" + backups.path().string() + "\r\n");
    std::filesystem::create_directories(installation->set());
  }
  ASSERT_TRUE(installation->created());
  const std::filesystem::path log = installation->log();
  pid_t program = -1;
  {
    kelo::sys::testing::ScopedMask open(022);
    program = Start({});
  }
  ASSERT_GT(program, 0);
  EXPECT_TRUE(Listening(log)) << ReadFile(log);
  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
  EXPECT_NE(ReadFile(log).find("Backup successfully finished!"), std::string::npos) << ReadFile(log);
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(installation->root()), "");
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(backups.path()), "");
}

// The installation's key-file step on a fresh folder: the file it makes is
// closed to others, a second run keeps it, and dbu makes the set and the
// controller opens it with that key.
TEST(ControllerProgramTest, TheKeyFileStepMakesAKeyThatDbuAndTheControllerOpen) {
  using kelo::sys::testing::Quoted;
  using kelo::sys::testing::RunCommand;
  data::testing::DataSetGuard guard;
  const std::filesystem::path key = guard.path() / "fresh" / "keys" / "database.key";
  const std::string step = Quoted(std::string(KELO_SOURCE_DIR) + "/scripts/make_database_key.sh") + " " + Quoted(key);
  const auto made_key = RunCommand(step);
  ASSERT_EQ(made_key.status, 0) << made_key.output;
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  const std::string text = ReadFile(key);
  const auto again = RunCommand(step);
  EXPECT_NE(again.status, 0);
  EXPECT_EQ(ReadFile(key), text);
  ::setenv("KELO_DATABASE_KEY", key.c_str(), 1);

  Installation installation;
  ASSERT_TRUE(installation.created());
  std::filesystem::create_directories(installation.set());
  const auto made = RunCommand(Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " +
                               Quoted(installation.set()));
  ASSERT_EQ(made.status, 0) << made.output;
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(installation.log()).find("Database online") != std::string::npos; },
                        60000))
      << ReadFile(installation.log());
  kill(program, SIGTERM);
  int status = 0;
  ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
  const auto secrets = data::ReadDatabaseSecrets(key);
  ASSERT_TRUE(std::holds_alternative<data::DatabaseSecrets>(secrets));
  const auto rows = kelo::sqlite::testing::CipherShell(installation.set() / "SysData.db",
                                                       std::get<data::DatabaseSecrets>(secrets).key,
                                                       "SELECT count(*) FROM tblAuditTrail;");
  EXPECT_EQ(rows.status, 0) << rows.output;
}

// Without the key file, or with a key the set was not made with, the
// controller runs on without its set, and svr.log says why with the step's
// code (and SQLite's result where SQLite was asked).
TEST(ControllerProgramTest, ASetThatCannotOpenIsLoggedAndTheControllerGoesOn) {
  struct Case {
    const char* what;
    bool key_file;
    std::string line;  // empty: the key file's path
  };
  const Case cases[] = {
      {"no key file", false, ""},
      {"another key", true, "DBUpdErr E0: 26:"},
  };
  for (const Case& c : cases) {
    data::testing::DataSetGuard keys;
    const std::filesystem::path missing = keys.path() / "keys" / "absent.key";
    Installation installation;
    ASSERT_TRUE(installation.created());
    std::filesystem::create_directories(installation.set());
    const auto made = kelo::sys::testing::RunCommand(
        kelo::sys::testing::Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " +
        kelo::sys::testing::Quoted(installation.set()));
    ASSERT_EQ(made.status, 0) << made.output;
    if (c.key_file) {
      keys.WriteKeyFile({"1122334455667788", "fallbakk", "saltig"});
    } else {
      ::setenv("KELO_DATABASE_KEY", missing.c_str(), 1);
    }
    const std::filesystem::path log = installation.log();
    const pid_t program = Start({});
    ASSERT_GT(program, 0);
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadFile(log).find("Sorry, can not connect to database, giving up ...") != std::string::npos; },
        60000))
        << c.what << "\n" << ReadFile(log);
    EXPECT_NE(ReadFile(log).find("UDP server listening."), std::string::npos) << c.what;
    kill(program, SIGTERM);
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000)) << c.what;
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find(c.line.empty() ? "DBOpen E0: " : c.line), std::string::npos) << c.what << "\n" << text;
    if (c.line.empty()) {
      EXPECT_NE(text.find(missing.string()), std::string::npos) << text;
      EXPECT_NE(text.find("make_database_key.sh"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace kelo::controller
