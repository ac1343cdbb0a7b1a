#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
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

// The program on a registry and data folder of the test's own: a second
// start ends at once and leaves the first running, a third hands the
// settings signal over, and SIGTERM ends the first as Quit does.
TEST(ControllerProgramTest, SecondStartEndsSilentlyAndTheSignalReachesTheFirst) {
  kelo::sys::testing::TempFolder folder("controller_program");
  const std::string registry = (folder / "registry").string();
  const char* previous_registry = std::getenv("KELO_REGISTRY_DIR");
  const std::string kept_registry = previous_registry != nullptr ? previous_registry : "";
  ::setenv("KELO_REGISTRY_DIR", registry.c_str(), 1);
  std::filesystem::create_directories(folder / "data" / "conf");
  std::ofstream(folder / "data" / "conf" / "server.ini")
      << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << testing::FreeLoopbackPort(SOCK_STREAM)
      << "\r\nUDP=" << testing::FreeLoopbackPort(SOCK_DGRAM) << "\r\n";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"BaseAppPath", folder.path().string()},
                                    {"BaseDataPath", (folder / "data").string()}})
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);

  const std::filesystem::path log = folder / "data" / "svr.log";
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
  if (previous_registry != nullptr) {
    ::setenv("KELO_REGISTRY_DIR", kept_registry.c_str(), 1);
  } else {
    ::unsetenv("KELO_REGISTRY_DIR");
  }
}

}  // namespace
}  // namespace kelo::controller
