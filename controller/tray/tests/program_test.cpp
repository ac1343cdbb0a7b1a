#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "controller/core/controller_startup.h"
#include "controller/core/testing/loop_runner.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::controller {
namespace {

using kelo::ui::testing::WaitUntil;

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

// A registry and data folder of the test's own for the program, for as long
// as it lives.
class Installation {
 public:
  Installation() {
    const char* previous = std::getenv("KELO_REGISTRY_DIR");
    if (previous != nullptr) kept_registry_ = previous;
    const std::string registry = (folder_ / "registry").string();
    ::setenv("KELO_REGISTRY_DIR", registry.c_str(), 1);
    std::filesystem::create_directories(folder_ / "data" / "conf");
    std::ofstream(folder_ / "data" / "conf" / "server.ini")
        << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << testing::FreeLoopbackPort(SOCK_STREAM)
        << "\r\nUDP=" << testing::FreeLoopbackPort(SOCK_DGRAM) << "\r\n";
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

 private:
  kelo::sys::testing::TempFolder folder_{"controller_program"};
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
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(log).find("UDP server listening.") != std::string::npos; }, 60000))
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

}  // namespace
}  // namespace kelo::controller
