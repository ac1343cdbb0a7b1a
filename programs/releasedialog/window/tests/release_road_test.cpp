// The release road as the product runs it: the built controller, on an
// installation and a set of the test's own made by the schema tool, links
// to the main program's XML host (the link's scripted host); the record
// that ended there starts the built release dialog, a person releases the
// device's packed load in it, and the result the dialog pokes back is
// stored by the controller, read here with the sqlcipher command line.
// Started under an open mask, the programs leave nothing they wrote to
// other accounts, and no file they wrote holds the password typed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/testing/loop_runner.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/testing/left_behind.h"
#include "kits/companion/jobs/job_socket.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::release {
namespace {

namespace fs = std::filesystem;
namespace data = kelo::controller::data;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::WaitFor;

void SetValue(HKEY root, const char* path, const char* name, DWORD type, const void* value, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(value), size), ERROR_SUCCESS);
  RegCloseKey(key);
}

void SetText(HKEY root, const char* path, const char* name, const std::string& value) {
  SetValue(root, path, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// The answer of the command line without the "ok" of its key pragma.
std::string Sql(const fs::path& file, const std::string& sql) {
  const std::string output = kelo::sqlite::testing::CipherShell(file, data::testing::kTestSecrets.key, sql).output;
  return output.rfind("ok\n", 0) == 0 ? output.substr(3) : output;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whatever the program keeps of its user lands in `home`.
pid_t Spawn(std::vector<std::string> arguments, const fs::path& output, const fs::path& home) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) ::unsetenv(name);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

// The first visible window of that name, or empty.
std::string WindowNamed(const std::string& name) {
  const std::string found = RunCommand("xdotool search --onlyvisible --name " + Quoted(name) +
                                       " 2>/dev/null | head -n 1").output;
  const std::string window = found.substr(0, found.find('\n'));
  return window.find_first_not_of("0123456789") == std::string::npos ? window : std::string();
}

// The window's inner height on the display; 0 when it is not known.
int HeightOf(const std::string& window) {
  const std::string shell = RunCommand("xdotool getwindowgeometry --shell " + window).output;
  const std::size_t at = shell.find("HEIGHT=");
  return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + 7);
}

void Xdo(const std::string& arguments) { RunCommand("xdotool " + arguments); }

// DEV-1, the washer whose record ends at the host, holds a packed load of
// one hook; the user who releases it is known to the main program.
constexpr char kMasterRows[] =
    "INSERT INTO tblDevices(DevID, DevName, DevKeloID, DevLabelPrint, fkDevClass, DevDeleted)"
    " VALUES (7, 'Washer 1', 'DEV-1', 0, 2, 0);"
    "INSERT INTO tblInstruments(InstrID, InstrName, InstrSerial, InstrHasSerial, InstrIsContainer, InstrIsDeleted,"
    " InstrHasChildren, InstrIsTemplate, InstrDurability, InstrActProc, InstrMaxProc, InstrAutoLabel,"
    " InstrLabelCount, fkInstrStatID, fkInstrPackage) VALUES (5, 'Hook', 'H-5', 1, 0, 0, 0, 0, 30, 4, 0, 0, 0, 1, 1);";
constexpr char kLoadRows[] =
    "INSERT INTO tblLoad(LoadID, LoadText, LoadAssignedDevice, LoadAssignedProcess, fkLoadProcID, LoadXMLFile)"
    " VALUES (11, 'Hook', 7, 0, 0, '<OrlanData><ReleaseJob><InstData><Instrument InstrID=''5'' fkInstrParent=''0''/>"
    "</InstData></ReleaseJob></OrlanData>');";

// The password the scripted host knows.
constexpr char kPassword[] = "geheim";

// The host's script: the record's start seen, or missed because the
// controller came up in the middle of the cycle, so that the process row is
// first written at the record's end.
class ReleaseRoadTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReleaseRoadTest, TheDialogTheControllerStartsReleasesTheDevicesLoadIntoTheControllersSet) {
  const std::string shots = std::string(GetParam()) == "release" ? "release_road_" : "release_road_nostart_";
  // What the test prepares is its own; only the programs run under the
  // open mask.
  std::optional<kelo::sys::testing::ScopedMask> mask(std::in_place, 077);
  data::testing::DataSetGuard set;
  kelo::sys::testing::TempFolder folder("release_road");
  ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
  // The host's log of the requests is the test's, not the programs'.
  kelo::sys::testing::TempFolder host_folder("release_road_host");
  const fs::path home = folder.path() / "home";
  const auto made = RunCommand(Quoted(std::string(KELO_BIN_DIR) + "/dbu") + " UpdFreshOrLegacy " + Quoted(set.data()));
  ASSERT_EQ(made.status, 0) << made.output;
  const fs::path proc = set.data() / "ProcData.db";
  ASSERT_EQ(Sql(set.data() / "MastData.db", kMasterRows), "");
  ASSERT_EQ(Sql(proc, kLoadRows), "");

  // The installation: the program folder holds the release dialog.
  const fs::path programs = folder.path() / "programs";
  fs::create_directories(programs);
  fs::create_symlink(std::string(KELO_BIN_DIR) + "/releasedialog", programs / "releasedialog");
  SetText(HKEY_LOCAL_MACHINE, controller::kSettingsKey, "BaseAppPath", programs.string());
  SetText(HKEY_LOCAL_MACHINE, controller::kSettingsKey, "BaseDataPath", set.path().string());
  const DWORD remote_release = 1;
  SetValue(HKEY_CURRENT_USER, "Software\\Quorvane\\Kelo\\PramixLnk", "RemoteRelease", REG_DWORD, &remote_release,
           sizeof remote_release);
  fs::create_directories(set.path() / "conf");
  std::ofstream(set.path() / "conf" / "server.ini")
      << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << controller::testing::FreeLoopbackPort(SOCK_STREAM)
      << "\r\nUDP=" << controller::testing::FreeLoopbackPort(SOCK_DGRAM) << "\r\n";
  // The programs' sockets, the host's among them, and their logs.
  ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  ::setenv("XDG_STATE_HOME", (folder.path() / "state").c_str(), 1);

  const fs::path socket = folder.path() / "kelo" / "automation";
  fs::create_directories(socket.parent_path());
  ASSERT_EQ(::chmod(socket.parent_path().c_str(), 0700), 0);
  const pid_t host = Spawn({std::string(KELO_BIN_DIR) + "/controller_link_scripted_host", socket.string(), GetParam()},
                           host_folder.path() / "host.out", host_folder.path());
  // The socket file stands from the host's bind, before it listens.
  ASSERT_TRUE(WaitFor([&] { return controller::SocketAnswers(socket); }));
  mask.reset();
  mask.emplace(022);
  const pid_t controller =
      Spawn({std::string(KELO_BIN_DIR) + "/kelocontroller"}, folder.path() / "controller.out", home);
  mask.reset();
  // A person's clicks and keys: the process is passed and the product
  // released (the second choice of each), the user typed, OK, and the
  // password into its box.
  std::string dialog, password_box;
  const bool shown = WaitFor([&] { return !(dialog = WindowNamed("Kelo Instruments Release")).empty(); });
  if (shown) {
    // Without a window manager nobody gives the windows the keyboard.
    Xdo("windowmove --sync " + dialog + " 0 0 windowfocus --sync " + dialog);
    // The first click on the rows can go to giving the grid the keyboard,
    // and the keys after it then to no editor: a read-only row takes it.
    Xdo("mousemove --window " + dialog + " 560 79 click 1");
    Xdo("mousemove --window " + dialog + " 785 276 click 1 key Down key Return");
    Xdo("mousemove --window " + dialog + " 785 297 click 1 key Down key Return");
    // The user box and OK stand at the window's foot, whose height a
    // window manager's title bar changes.
    const int height = HeightOf(dialog);
    Xdo("mousemove --window " + dialog + " 665 " + std::to_string(height - 66) +
        " click 1 type --delay 20 \"O'Neil, Anna\"");
    kelo::ui::testing::ScreenshotOfTheDisplay(shots + "chosen");
    Xdo("mousemove --window " + dialog + " 847 " + std::to_string(height - 29) + " click 1");
    if (WaitFor([&] { return !(password_box = WindowNamed("Please insert password")).empty(); })) {
      Xdo("windowfocus --sync " + password_box + " type --delay 20 " + kPassword);
      kelo::ui::testing::ScreenshotOfTheDisplay(shots + "password");
      Xdo("key Return");
    }
  }
  const std::string released =
      "SELECT ProcID, ProcKeloID, fkProcOutcome, fkProcClearing, fkProcLoadID, fkProcPersID FROM tblProcess"
      " WHERE ProcDatafile = 'c:\\records\\0002.vsf';";
  const bool stored = WaitFor([&] { return Sql(proc, released).find("|C-0002|1|1|11") != std::string::npos; });
  const bool ended = WaitFor([&] { return WindowNamed("Kelo Instruments Release").empty(); });
  // The dialog is the controller's child, but not ended with it.
  if (!ended) ::kill(std::stoi(RunCommand("xdotool getwindowpid " + dialog).output), SIGKILL);
  End(controller);
  End(host);
  ASSERT_TRUE(shown) << ReadAll(set.path() / "svr.log");
  ASSERT_FALSE(password_box.empty());
  ASSERT_TRUE(stored) << Sql(proc, released) << ReadAll(set.path() / "svr.log");
  EXPECT_TRUE(ended);
  // Passed and released by the user the controller took over from the
  // host, with the device's load: the load is the process's, the hook
  // counts one more cycle and is sterile.
  const std::string row = Sql(proc, released);
  const std::string process = row.substr(0, row.find('|'));
  const fs::path mast = set.data() / "MastData.db";
  EXPECT_EQ(row, process + "|C-0002|1|1|11|" + Sql(mast, "SELECT UserID FROM tblUser WHERE UserKeloID = 'U1';"));
  EXPECT_EQ(Sql(proc, "SELECT LoadID, fkLoadProcID, LoadAssignedProcess FROM tblLoad;"
                      "SELECT fkLoadID, fkInstrID FROM tblLoadInstrument;"),
            "11|" + process + "|-1\n11|5\n");
  EXPECT_EQ(Sql(mast, "SELECT InstrID, InstrActProc, fkInstrStatID FROM tblInstruments;"), "5|5|3\n");
  EXPECT_NE(ReadAll(set.path() / "svr.log").find("Batch C-0002 released"), std::string::npos);

  EXPECT_EQ(data::testing::LeftBehind(set, folder.path(), kPassword), "");
}

INSTANTIATE_TEST_SUITE_P(Starts, ReleaseRoadTest, ::testing::Values("release", "release:nostart"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return info.index == 0 ? std::string("StartSeen") : std::string("StartMissed");
                         });

}  // namespace
}  // namespace kelo::release
