// The program as a process of the test's own: a fresh profile (home,
// configuration, data, runtime folder and registry) in a temporary folder,
// the program and its clients started there with the profile's
// environment and their output kept in files of the folder; and, for the
// automation server's tests, its socket and its clients.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/corelib/system/instance_checker.h"
#include "frame/app/kelo_app.h"

extern char** environ;

namespace kelo::main::testing {

namespace fs = std::filesystem;
using kelo::ui::testing::WaitUntil;

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below the folder, read whole, as one text.
inline std::string ReadTree(const fs::path& folder) {
  std::string text;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
    if (it->is_regular_file(error)) text += ReadAll(it->path());
  return text;
}

// XML orders as a client sends them: the classes an order names its
// storages by, a storage element and a document of one Request.
namespace orders {

inline constexpr char kDevices[] = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
inline constexpr char kCompany[] = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
inline constexpr char kUsers[] = "{F6CA7404-EE46-49FD-9656-F3C000CAE104}";
inline constexpr char kRegistryMirror[] = "{61CD9DDF-A27D-47D2-AA98-50916D2F72F7}";
inline constexpr char kRecord[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
inline constexpr char kRecordSearch[] = "{52C0C906-99F9-40B1-8A5D-B200A3B0F678}";
inline constexpr char kDevice[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr char kUserFields[] = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";

inline std::string Storage(const char* class_text, const std::string& name = "", const std::string& inner = "") {
  return std::string("<KeloStorage Class=\"") + class_text + "\"" + (name.empty() ? "" : " Name=\"" + name + "\"") +
         ">" + inner + "</KeloStorage>";
}

inline std::string Order(const std::string& attributes, const std::string& inner = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pramix><Request " + attributes + ">" + inner +
         "</Request></Pramix>";
}

}  // namespace orders

class KeloProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"home", "config", "runtime", "registry", "files"}) fs::create_directories(root() / sub);
    fs::create_directories(root() / data_home_);
    fs::permissions(root() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The build's plug-ins and the test views, which stand in for the
    // device and message views under their class ids.
    // Only the machine's part: the user's part is the fresh profile.
    fs::copy(fs::path(KELO_BUILD_REGISTRY_DIR) / "machine.reg", root() / "registry/machine.reg");
    if (register_test_views_) {
      ASSERT_EQ(Run({bin("kelo_regsvr"), bin("dialogs_test_views.so")}), 0);
    }
  }
  void TearDown() override {
    for (pid_t pid : running_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  fs::path root() const { return folder_.path(); }
  static std::string bin(const char* name) { return (fs::path(KELO_BIN_DIR) / name).string(); }
  fs::path DataFolder() const { return root() / data_home_ / "Quorvane/Kelo"; }

  std::vector<std::string> Environment() const {
    std::vector<std::string> environment;
    std::set<std::string> replaced{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                                   "KELO_REGISTRY_DIR"};
    if (!locale_.empty()) replaced.insert({"LC_ALL", "LC_MESSAGES", "LANG"});
    if (accessible_) replaced.insert({"NO_AT_BRIDGE", "GTK_A11Y"});
    for (char** entry = environ; *entry; ++entry) {
      const std::string text(*entry);
      if (replaced.count(text.substr(0, text.find('='))) == 0) environment.push_back(text);
    }
    if (!locale_.empty()) environment.push_back("LANG=" + locale_);
    environment.push_back("HOME=" + (root() / "home").string());
    environment.push_back("XDG_CONFIG_HOME=" + (root() / "config").string());
    environment.push_back("XDG_DATA_HOME=" + (root() / data_home_).string());
    environment.push_back("XDG_RUNTIME_DIR=" + (root() / "runtime").string());
    environment.push_back("KELO_REGISTRY_DIR=" + (root() / "registry").string());
    return environment;
  }

  // Started in `folder` when one is given.
  pid_t Spawn(const std::vector<std::string>& arguments, const std::string& output, const fs::path& folder = {}) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> environment = Environment();
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (root() / output).string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    running_.insert(pid);
    return pid;
  }

  // The exit code, or -1 when it did not end within the bound.
  int WaitExit(pid_t pid, int bound_ms = 30000) {
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, bound_ms);
    if (!ended) return -1;
    running_.erase(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Run(const std::vector<std::string>& arguments) { return WaitExit(Spawn(arguments, "run.log")); }

  // Published for later starts and with its engines' files made.
  bool WaitStarted() {
    return WaitUntil([&] { return fs::exists(DataFolder() / "Kelo.vus") && fs::exists(ChannelPath()); });
  }
  bool WaitPublished() {
    return WaitUntil([&] { return fs::exists(ChannelPath()); });
  }
  // Where the running program listens for later starts.
  std::string ChannelPath() const {
    const std::string own = kelo::corelib::CInstanceChecker(kelo::app::kInstanceIdentifier).GetChannelPath();
    return (root() / "runtime/kelo" / fs::path(own).filename()).string();
  }

  // Asks the running program to end, as a later start does.
  void PostExit() {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string before = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", (root() / "runtime").c_str(), 1);
    kelo::corelib::CInstanceChecker(kelo::app::kInstanceIdentifier).QuitRunningInstance(0);
    setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
  }

  // No process of this test's profile is left.
  bool NoProcessLeft() const {
    const std::string mark = "KELO_REGISTRY_DIR=" + (root() / "registry").string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string environment = ReadAll(entry.path() / "environ");
      std::size_t at = 0;
      while ((at = environment.find(mark, at)) != std::string::npos) {
        const std::size_t end = at + mark.size();
        if (end == environment.size() || environment[end] == '\0') return false;
        at = end;
      }
    }
    return true;
  }

  std::string Log(const std::string& name = "kelo.log") const { return ReadAll(root() / name); }

  kelo::sys::testing::TempFolder folder_{"kelo_program"};
  std::set<pid_t> running_;
  std::string locale_;  // the programs' LANG, when not the test's
  std::string data_home_ = "data";  // the profile's XDG_DATA_HOME below root(), before SetUp
  bool register_test_views_ = true;  // false: the build's own views, as a user's start has them
  // true: the programs' windows reach assistive technology, which the
  // display's script switches off for every other test.
  bool accessible_ = false;
};

class KeloAutomation : public KeloProgram {
 protected:
  std::string Socket() const { return (root() / "runtime/kelo/automation").string(); }
  fs::path Records() const { return DataFolder() / "Records" / "washer" / "Vsf"; }
  // The client's lines, once it ended.
  std::string Client(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{bin("automation_client"), Socket()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::error_code ignored;
    fs::remove(root() / "client.log", ignored);
    EXPECT_EQ(WaitExit(Spawn(command, "client.log")), 0) << Log("client.log");
    return Log("client.log");
  }
  pid_t StartServing(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> command{bin("kelo"), "-lang:eng"};
    command.insert(command.end(), extra.begin(), extra.end());
    const pid_t kelo = Spawn(command, "kelo.log");
    EXPECT_TRUE(WaitStarted()) << Log();
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(Socket()); })) << Log();
    return kelo;
  }
};

}  // namespace kelo::main::testing
