// The program's start: from the start of kelo to its main window shown with
// the engines booted (the audit trail has written the program's start,
// which the start-up does after the window is up), on a profile with 50
// configured devices of the test device module in its device database,
// which the start then creates and connects, and a records folder of
// 10,000 record files made here; and the resident memory then. Each start
// is a first one over those devices (it makes the users and the audit
// trail). Needs a display (the program is a window
// program); without one the benchmark says so.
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
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/guid_text.h"
#include "corelib/storage_client/kelo_storage.h"
#include "corelib/variants/com_safe_array_ext.h"
#include "contracts/device_ids.h"
#include "devices/framework/testing/test_device.h"
#include "record_format/section_table.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kDevices = 50;
constexpr int kRecordFiles = 10000;
constexpr auto kBound = std::chrono::seconds(60);

fs::path Bin(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

bool Register(const fs::path& registry, const char* plugin) {
  if (!fs::exists(Bin(plugin))) return false;
  const std::string command = "KELO_REGISTRY_DIR='" + registry.string() + "' '" + Bin("kelo_regsvr").string() +
                              "' '" + Bin(plugin).string() + "' >/dev/null";
  return std::system(command.c_str()) == 0;
}

// The profile of the benchmark: its registry with the window tests' views
// standing in for the device and message views where the build has none,
// and the test device module; the records; and the devices, filed in the
// device database by the application core as the add-device wizard files
// them. The environment points at it while it lives.
class Profile {
 public:
  Profile() {
    ready_ = Register(profile_.registry(), "dialogs_test_views.so") &&
             Register(profile_.registry(), "engine_devices_test_module.so");
    const fs::path records = profile_.base() / "Records/{00000000-0000-0000-0000-000000000001}";
    for (int i = 0; i < kRecordFiles; ++i) {
      const fs::path day = records / ("2026-" + std::to_string(1 + i / 1000));
      fs::create_directories(day);
      std::ofstream(day / ("Cycle " + std::to_string(i) + ".vsf")) << "record";
    }
    ready_ = ready_ && FileDevices();
  }
  bool ready() const { return ready_; }
  fs::path base() const { return profile_.base(); }
  fs::path root() const { return profile_.root(); }
  // Every start is the first over the configured devices: it makes the
  // users and the audit trail, whose entry of the program's start marks
  // the engines booted (a later start writes it only for a user whose
  // audit asks for it).
  void ForgetUsers() const {
    std::error_code error;
    for (const char* file : {"Kelo.vus", "Kelo.vpl"}) fs::remove(base() / file, error);
  }

 private:
  // Devices whose transport reads an empty file: they connect and wait.
  bool FileDevices() {
    kelo::app::CKeloApp app;
    kelo::app::testing::FakeCommandBus bus;
    kelo::app::testing::FakeDialogs dialogs;
    CComPtr<kelo::app::testing::MessageSink> messages = MakeComObject<kelo::app::testing::MessageSink>();
    bus.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages.Get()));
    app.SetCommandBus(&bus);
    app.SetDialogProvider(&dialogs);
    app.ParseCommandLine({"-NoCheckup"});
    app.SetRegistryKeys();
    if (!app.CreateEngineHost()) return false;
    CManagedObjectPtr<kelo::app::CHinterlandV71> hinterland(new kelo::app::CHinterlandV71);
    bool filed = hinterland->Startup();
    CComPtr<IEngineDatabase> database = app.GetEngineDatabase();
    CComPtr<IEngineDevices> devices = app.GetEngineDevices();
    CComPtr<IEngineDevices3> construct;
    CComPtr<IDispatch> root;
    filed = filed && database && devices && SUCCEEDED(database->GetDatabase(&root)) && root &&
            devices->QueryInterface(IEngineDevices3::kIid, reinterpret_cast<void**>(&construct)) == S_OK;
    const CKeloStorage list = filed ? CKeloStorage(root.Get()).GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Devices)) : CKeloStorage();
    const fs::path data = profile_.root() / "nothing.txt";
    std::ofstream(data).close();
    for (int n = 0; filed && n < kDevices; ++n) filed = FileDevice(*construct, list, n, data);
    filed = filed && SUCCEEDED(database->Commit());
    if (hinterland->IsStarted()) hinterland->Shutdown();
    app.ShutdownUserSession();
    app.ReleaseEngineHost();
    return filed;
  }

  static bool FileDevice(IEngineDevices3& engine, const CKeloStorage& list, int number, const fs::path& data) {
    const std::string name = "Device" + std::to_string(number);
    CKeloStorage device = list.CreateStorage(name.c_str());
    if (!device.SetClass(CKeloStoreDevice::GetClassId())) return false;
    CStringArray strings;
    for (const std::string& text :
         {kelo::com::GuidToString(CLSID_DeviceTest), std::string(kModelFull), std::string(kTestTransportText)})
      strings.Add(text.c_str());
    CComVariant parameters;
    CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target(device.GetDispatch());
    if (engine.Construct(parameters, &target) != S_OK) return false;
    CKeloStoreDevice(device).SetFolderGuid(("folder-" + name).c_str(), false);
    device.GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Information))
        .CreateProperty(CKeloStoreDeviceInformation::ACTIVATED)
        .SetValueULong(1, false, true);
    return device.GetStorage(kelo::devices::kClassConnection)
        .GetStorage("{103D8F09-5D36-425C-9001-01F7BB27A9D5}")
        .GetProperty(6)
        .SetValueString(data.c_str(), false, true);
  }

  kelo::app::testing::TemporaryProfile profile_;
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
    state.SkipWithError("the views to start with or the test devices could not be set up");
    return;
  }
  const std::string program = Bin("kelo").string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  long resident = 0;
  for (auto _ : state) {
    profile.ForgetUsers();  // the time is measured by hand, from here
    const auto since = fs::file_time_type::clock::now();
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (profile.root() / "kelo.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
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
      std::ifstream output(log);
      std::cerr << output.rdbuf();
      state.SkipWithError("kelo did not come up");
      return;
    }
  }
  state.counters["resident_kB"] = static_cast<double>(resident);
  state.counters["devices"] = kDevices;
}
BENCHMARK(BM_KeloStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
