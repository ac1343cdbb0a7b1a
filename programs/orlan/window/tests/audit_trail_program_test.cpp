// The program as a user starts it, on a set made by the schema tool: the
// user logs on at the start page against the python3 controller peer, and
// the audit trail holds the login with the user's id and a hash the site's
// checker recomputes with the salt word of the key file; a row changed
// afterwards with the command line is found. The start reads no table the
// schema tool did not make. Started under an open mask, the program
// leaves nothing it wrote to other accounts, and no file it wrote holds the
// password typed. The icons it loads are all in the program folder's
// archives, so no "Unable to load" reaches the trail.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "programs/orlan/core/data_folders.h"
#include "programs/orlan/core/testing/login_peer.h"
#include "programs/orlan/core/user_settings.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/testing/left_behind.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::orlan {
namespace {

namespace data = kelo::controller::data;
using kelo::sqlite::testing::CipherShell;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

void SetText(HKEY root, const std::string& path, const char* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// The command line's answer without the "ok" of its key pragma.
std::string Trail(const std::filesystem::path& file, const std::string& sql) {
  const std::string output = CipherShell(file, data::testing::kTestSecrets.key, sql).output;
  return output.rfind("ok\n", 0) == 0 ? output.substr(3) : output;
}

std::string Checked(const std::filesystem::path& file, const std::string& salt) {
  return RunCommand("python3 " + Quoted(std::string(KELO_ORLAN_TESTING_DIR) + "/audit_checker.py") + " " +
                    Quoted(file) + " " + Quoted(salt) + " " + Quoted(data::testing::kTestSecrets.key))
      .output;
}

constexpr char kPassword[] = "Tansy-Quill-4729";

TEST(OrlanAuditTrail, ALoginOfTheProgramIsStoredWithItsUserAndASaltedHash) {
  // What the test prepares is its own; only the program runs under the
  // open mask.
  std::optional<kelo::sys::testing::ScopedMask> mask(std::in_place, 077);
  data::testing::DataSetGuard set;
  kelo::sys::testing::TempFolder folder("orlan_audit");
  // The peer's capture of the requests is the test's, not the program's.
  kelo::sys::testing::TempFolder peer_folder("orlan_audit_peer");
  const auto made = RunCommand(Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " + Quoted(set.data()));
  ASSERT_EQ(made.status, 0) << made.output;
  const std::filesystem::path trail = set.data() / "OrlanSys.db";
  const std::filesystem::path mast = set.data() / "MastData.db";
  const auto user = CipherShell(mast, data::testing::kTestSecrets.key,
                                "INSERT INTO tblUser (UserID, UserText, UserGroup, UserDeleted)"
                                " VALUES (42, 'carol', 'Packing', 0);");
  ASSERT_EQ(user.status, 0) << user.output;
  SetText(HKEY_LOCAL_MACHINE, kInstallationKey, kDataPathValue, set.path().string());

  testing::LoginPeer peer(testing::kPeerKey, (peer_folder.path() / "capture").string());
  ASSERT_NE(peer.port(), 0);
  SetText(HKEY_CURRENT_USER, std::string(kUserSettingsKey) + "\\Application", "AuthPort", std::to_string(peer.port()));
  const std::filesystem::path client_key = folder.path() / "controller.key";
  std::ofstream(client_key) << std::string(testing::kPeerKey.begin(), testing::kPeerKey.end());
  ASSERT_EQ(::chmod(client_key.c_str(), 0600), 0);

  const std::filesystem::path lines = folder.path() / "orlan.err";
  const std::filesystem::path home = folder.path() / "home";
  mask.reset();
  mask.emplace(022);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(lines.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    // Whatever the program keeps of its user lands in the test's folder.
    ::setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      ::unsetenv(name);
    ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    ::setenv("KELO_CONTROLLER_KEY", client_key.c_str(), 1);
    ::execl(KELO_ORLAN_PROGRAM, KELO_ORLAN_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  // Once the main window shows, a person's keys: into the start page's
  // user field, the password, Enter.
  std::string window;
  const bool up = kelo::sys::testing::WaitFor([&] {
    window = RunCommand("xdotool search --onlyvisible --name 'KeloAssign plus'").output;
    return !window.empty();
  });
  bool logged_in = false;
  if (up) {
    window = window.substr(0, window.find('\n'));
    // The user field stands at the start page's left, below its banner.
    RunCommand("xdotool mousemove --window " + window + " 165 301 click 1 sleep 1 key ctrl+a type --delay 50 carol");
    RunCommand(std::string("xdotool key --delay 50 Tab type --delay 50 ") + kPassword);
    RunCommand("xdotool key Return");
    logged_in = kelo::sys::testing::WaitFor([&] {
      return Trail(trail, "SELECT count(*) FROM tblOrlanTrail WHERE EntryText = 'Login: carol';") == "1\n";
    });
    kelo::ui::testing::ScreenshotOfTheDisplay("orlan_audit_login");
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  mask.reset();
  ASSERT_TRUE(up);
  ASSERT_TRUE(logged_in) << Trail(trail, "SELECT EntryText, EntryUserName FROM tblOrlanTrail;");

  // The set the schema tool made has every table the start reads, and the
  // state whose default icon the start sets; under a sanitizer the
  // program's own threads are checked too.
  std::stringstream passed_on;
  passed_on << std::ifstream(lines).rdbuf();
  for (const char* failure : {"no such table", "Query Fehler", "EIR1:", "EHE1:", "Can not set default icons",
                              "WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "runtime error:"}) {
    EXPECT_EQ(passed_on.str().find(failure), std::string::npos) << passed_on.str();
  }
  EXPECT_EQ(Trail(trail, "SELECT EntryUserID, EntryUserName FROM tblOrlanTrail WHERE EntryText = 'Login: carol';"),
            "42|carol\n");
  // The program folder holds every icon the start loads.
  EXPECT_EQ(Trail(trail, "SELECT count(*) FROM tblOrlanTrail WHERE EntryText LIKE 'Unable to load%';"), "0\n");
  const std::string rows = Trail(trail, "SELECT count(*) FROM tblOrlanTrail;");
  EXPECT_EQ(Checked(trail, data::testing::kTestSecrets.salt), "ok " + rows);
  // The salt is the secret: without it no hash matches.
  EXPECT_EQ(Checked(trail, "").find("ok"), std::string::npos);
  const std::string changed =
      Trail(trail, "UPDATE tblOrlanTrail SET EntryUserName = 'mallory' WHERE EntryText = 'Login: carol';"
                   " SELECT EntryID FROM tblOrlanTrail WHERE EntryUserName = 'mallory';");
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(Checked(trail, data::testing::kTestSecrets.salt), "bad " + changed);

  EXPECT_EQ(data::testing::LeftBehind(set, folder.path(), kPassword), "");
}

}  // namespace
}  // namespace kelo::orlan
