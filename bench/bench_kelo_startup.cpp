// The program's start: from the start of kelo to its main window shown with
// the engines booted (the audit trail has written the program's start,
// which the start-up does after the window is up), on a profile whose records folder holds 10,000 record
// files made here; and the resident memory then. Needs a display (the
// program is a window program); without one the benchmark says so.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kRecordFiles = 10000;
constexpr auto kBound = std::chrono::seconds(60);

fs::path Bin(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

class Profile {
 public:
  Profile() {
    for (const char* sub : {"home", "config", "data/Quorvane/Kelo/Records/{00000000-0000-0000-0000-000000000001}",
                            "runtime", "registry"})
      fs::create_directories(root() / sub);
    fs::permissions(root() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::copy(fs::path(KELO_BUILD_REGISTRY_DIR) / "machine.reg", root() / "registry/machine.reg");
    ready_ = RegisterStandInViews();
    const fs::path records = root() / "data/Quorvane/Kelo/Records/{00000000-0000-0000-0000-000000000001}";
    for (int i = 0; i < kRecordFiles; ++i) {
      const fs::path day = records / ("2026-" + std::to_string(1 + i / 1000));
      fs::create_directories(day);
      std::ofstream(day / ("Cycle " + std::to_string(i) + ".vsf")) << "record";
    }
  }
  fs::path root() const { return folder_.path(); }

  // A build without the message view cannot start the program; the
  // window tests' views stand in for the device and message views there.
  bool ready() const { return ready_; }

  bool RegisterStandInViews() const {
    std::ifstream machine(root() / "registry/machine.reg");
    const std::string text((std::istreambuf_iterator<char>(machine)), std::istreambuf_iterator<char>());
    if (text.find("{3C69373F-D1FE-4C56-94CE-433DD185FA05}") != std::string::npos) return true;
    if (!fs::exists(Bin("dialogs_test_views.so"))) return false;
    const std::string command = "KELO_REGISTRY_DIR='" + (root() / "registry").string() + "' '" +
                                Bin("kelo_regsvr").string() + "' '" + Bin("dialogs_test_views.so").string() +
                                "' >/dev/null";
    return std::system(command.c_str()) == 0;
  }

  fs::path base() const { return root() / "data/Quorvane/Kelo"; }

  std::vector<std::string> Environment() const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text(*entry);
      const std::string name = text.substr(0, text.find('='));
      if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "KELO_REGISTRY_DIR") environment.push_back(text);
    }
    for (auto [name, sub] : {std::pair{"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                             {"XDG_RUNTIME_DIR", "runtime"}, {"KELO_REGISTRY_DIR", "registry"}})
      environment.push_back(std::string(name) + "=" + (root() / sub).string());
    return environment;
  }

 private:
  kelo::sys::testing::TempFolder folder_{"kelo_bench_startup"};
  bool ready_ = false;
};

bool StartedSince(const Profile& profile, fs::file_time_type since) {
  std::error_code error;
  const auto written = fs::last_write_time(profile.base() / "Kelo.vpl", error);
  return !error && written > since;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void BM_KeloStartup(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display for the window program");
    return;
  }
  Profile profile;
  if (!profile.ready()) {
    state.SkipWithError("no message view to start with");
    return;
  }
  const std::vector<std::string> environment = profile.Environment();
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const std::string program = Bin("kelo").string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  long resident = 0;
  for (auto _ : state) {
    const auto since = fs::file_time_type::clock::now();
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("kelo did not start");
      return;
    }
    while (!StartedSince(profile, since) && std::chrono::steady_clock::now() - begin < kBound)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    resident = ResidentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (seconds >= std::chrono::duration<double>(kBound).count()) {
      state.SkipWithError("kelo did not come up");
      return;
    }
  }
  state.counters["resident_kB"] = static_cast<double>(resident);
}
BENCHMARK(BM_KeloStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
