// The program's start: from the start of kelo until the 50 devices
// configured in its device database are created and connected (the devices
// engine's line of the list's connections, in the program's log file,
// counts all 50 connected) and the audit trail holds the program's start
// (read back from the audit file through the storage objects); and the
// resident memory then. The profile's records folder holds 10,000 record
// files written through the storage objects, 200 in the record folder of
// each device, where the record lists look for them. Every start finds the
// same user file, one past the first start (a user, and the audit settings
// that audit the program's start), and makes the audit trail and its log
// anew; the program starts without its check-up assistant, a dialog that
// waits for an answer. Goal: under 1 s; min_ms and median_ms give the spread of the
// starts. Needs a display (the program is a window program); without one
// the benchmark says so.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/ratio_line.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/guid_text.h"
#include "platform/com/module_resources.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/testing/test_device.h"
#include "record_format/section_table.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_protocols.h"
#include "views/file_list/core/tests/cache_fixture.h"

using kelo::corelib::IKeloNotification;
using kelo::devices_engine::IEngineDevices;
using kelo::devices_engine::IEngineDevices3;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;

using kelo::database::IEngineDatabase;

extern char** environ;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
constexpr int kDevices = 50;
constexpr int kRecordFiles = 10000;
constexpr int kRecordDays = 20;  // dated folders in each device's record folder
constexpr auto kBound = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(1);
// The texts the program writes in English, the language the start is given.
constexpr const char* kLanguage = "en_US.UTF-8";
constexpr const char* kProgramStart = "Program / Start";  // the entry's type and action

fs::path Bin(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

std::string DeviceName(int number) { return "Device" + std::to_string(number); }
std::string FolderKey(int number) { return "folder-" + DeviceName(number); }
// The line the devices engine writes once the start-up has connected
// every device; the test module's devices never bring a link up.
std::string AllConnected() { return "Devices connected: 0 of " + std::to_string(kDevices); }

// The profile of the benchmark: its registry, a copy of the build's with
// the test device module added; the devices, filed in the device database
// by the application core as the add-device wizard files them; their
// records; and a user file past the first start, with a user and the audit
// settings the first-start wizards make (they audit the program's start).
// The environment points at it while it lives.
class Profile {
 public:
  Profile() {
    profile_.Set("LC_ALL", kLanguage);
    ready_ = Built("view_message.so") && Built("view_device.so") &&
             Register(profile_.registry(), "engine_devices_test_module.so") && WriteRecords() && FileDevices();
  }
  bool ready() const { return ready_; }
  fs::path base() const { return profile_.base(); }
  fs::path root() const { return profile_.root(); }
  fs::path audit_file() const { return base() / "Kelo.vpl"; }
  fs::path log_folder() const { return base() / "Log"; }
  // Every start finds the same files: the user file as the setup left it,
  // no audit trail (the start makes it) and no log.
  bool Reset() const {
    std::error_code error;
    fs::remove(audit_file(), error);
    fs::remove_all(log_folder(), error);
    return fs::copy_file(kept_users(), users_file(), fs::copy_options::overwrite_existing, error);
  }

 private:
  static bool Built(const char* plugin) { return fs::exists(Bin(plugin)); }
  fs::path users_file() const { return base() / "Kelo.vus"; }
  fs::path kept_users() const { return root() / "Kelo.vus"; }

  static bool Register(const fs::path& registry, const char* plugin) {
    if (!Built(plugin)) return false;
    const std::string command = "KELO_REGISTRY_DIR='" + registry.string() + "' '" + Bin("kelo_regsvr").string() +
                                "' '" + Bin(plugin).string() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
  }

  // Where the record road puts a device's records: its folder key, the
  // record files' folder, the day.
  bool WriteRecords() const {
    const int per_device = kRecordFiles / kDevices;
    for (int n = 0; n < kDevices; ++n) {
      for (int i = 0; i < per_device; ++i) {
        char day[16];
        std::snprintf(day, sizeof day, "202612%02d", 1 + i % kRecordDays);
        const fs::path folder = base() / "Records" / FolderKey(n) / "Vsf" / day;
        std::error_code error;
        fs::create_directories(folder, error);
        const fs::path file = folder / ("Cycle " + std::to_string(i) + ".vsf");
        if (!kelo::views::file_list::testing::WriteSimpleRecord(file, DeviceName(n), std::to_string(1000 + i), i,
                                                                46000.0 + i / 10.0))
          return false;
      }
    }
    return true;
  }

  // Devices whose transport reads an empty file: they connect and wait.
  // The user file is made in the program's language, which its audit
  // entries then speak.
  bool FileDevices() {
    kelo::com::SetInterfaceLanguage(kelo::com::kLanguageEnglish);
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
    CManagedObjectPtr<kelo::app::CHinterlandV71> hinterland(new kelo::app::CHinterlandV71(&app));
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
    kelo::app::CEngineUser users;
    CKeloStorage company;
    CKeloStorage audits;
    CKeloStorage user;
    filed = filed && users.GetCompany(company) && users.GetAudits(audits) && users.CreateUser(user) && users.Commit();
    if (hinterland->IsStarted()) hinterland->Shutdown();
    app.ShutdownUserSession();
    app.ReleaseEngineHost();
    kelo::com::SetInterfaceLanguage(0);
    std::error_code error;
    return filed && fs::copy_file(users_file(), kept_users(), error);
  }

  static bool FileDevice(IEngineDevices3& engine, const CKeloStorage& list, int number, const fs::path& data) {
    CKeloStorage device = list.CreateStorage(DeviceName(number).c_str());
    if (!device.SetClass(CKeloStoreDevice::GetClassId())) return false;
    CStringArray strings;
    for (const std::string& text :
         {kelo::com::GuidToString(CLSID_DeviceTest), std::string(kModelFull), std::string(kTestTransportText)})
      strings.Add(text.c_str());
    CComVariant parameters;
    CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target(device.GetDispatch());
    if (engine.Construct(parameters, &target) != S_OK) return false;
    CKeloStoreDevice(device).SetFolderGuid(FolderKey(number).c_str(), false);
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

// The program's log of this start: the one file its log folder gets. Reads
// only what was appended since the last look, so that watching costs the
// program, which may share the core, next to nothing.
class LogWatch {
 public:
  explicit LogWatch(fs::path folder) : folder_(std::move(folder)) {}

  bool Holds(const std::string& line) {
    if (file_.empty() && !Find()) return false;
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    const std::string more{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    read_ += more.size();
    text_ += more;
    return text_.find(line) != std::string::npos;
  }
  const std::string& text() const { return text_; }

 private:
  bool Find() {
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file(error)) file_ = it->path();
    return !file_.empty();
  }

  fs::path folder_;
  fs::path file_;
  std::size_t read_ = 0;
  std::string text_;
};

// The audit file's entries on disk, each as its type and action.
std::vector<std::string> AuditEntries(const fs::path& file) {
  std::vector<std::string> entries;
  std::error_code error;
  if (!fs::exists(file, error)) return entries;
  CKeloStorage root = CKeloStorage::OpenFile(file.c_str(), smfMultiReader);
  if (!root.IsValid()) return entries;
  CManagedObjectPtr<CKeloStoreProtocols> list = CKeloStoreFileProtocol(root).GetProtocols(false, false);
  if (!list) return entries;
  for (ULONG number = 0; number < list->GetEntryCount(); ++number)
    if (CManagedObjectPtr<CKeloStoreProtocol> entry = list->GetEntry(number))
      entries.push_back(std::string(entry->GetType().GetString()) + " / " + entry->GetAction().GetString());
  return entries;
}

bool ProgramStartAudited(const fs::path& file) {
  const std::vector<std::string> entries = AuditEntries(file);
  return std::find(entries.begin(), entries.end(), kProgramStart) != entries.end();
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Ends the program: asked to end first; one that does not (a start that
// failed may wait in a message box no one answers) is killed, so that the
// benchmark reports the failure instead of waiting for it for ever.
void Stop(pid_t pid) {
  constexpr auto kGrace = std::chrono::seconds(10);
  kill(pid, SIGTERM);
  const auto asked = std::chrono::steady_clock::now();
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - asked > kGrace) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(kPoll * 10);
  }
}

// Started: every device connected, as the log says, and the start in the
// audit trail. The log line comes after the audit entry, so the audit file
// is read only once the line is there.
bool StartedUp(const Profile& profile, LogWatch& log) {
  static const std::string all_connected = AllConnected();
  return log.Holds(all_connected) && ProgramStartAudited(profile.audit_file());
}

void BM_KeloStartup(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display for the window program");
    return;
  }
  Profile profile;
  if (!profile.ready()) {
    state.SkipWithError("the views, the test devices or their records could not be set up");
    return;
  }
  const std::string program = Bin("kelo").string();
  // The check-up assistant after the start waits for someone to answer it;
  // the start measured is the one that goes on without it.
  char no_checkup[] = "-NoCheckup";
  char* argv[] = {const_cast<char*>(program.c_str()), no_checkup, nullptr};
  long resident = 0;
  std::vector<double> starts;
  for (auto _ : state) {
    if (!profile.Reset()) {
      state.SkipWithError("the user file could not be put back");
      return;
    }
    LogWatch log(profile.log_folder());
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (profile.root() / "kelo.out").string();
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("kelo did not start");
      return;
    }
    bool started = false;
    while (!(started = StartedUp(profile, log)) && std::chrono::steady_clock::now() - begin < kBound)
      std::this_thread::sleep_for(kPoll);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    starts.push_back(seconds * 1000.0);
    resident = ResidentKilobytes(pid);
    Stop(pid);
    if (!started) {
      std::ifstream printed(output);
      const std::string text{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
      std::cerr << text << "\nlog:\n" << log.text() << "\naudit trail:\n";
      for (const std::string& entry : AuditEntries(profile.audit_file())) std::cerr << entry << '\n';
      state.SkipWithError("kelo did not come up with every device connected and its start audited");
      return;
    }
  }
  std::sort(starts.begin(), starts.end());
  state.counters["min_ms"] = starts.front();
  state.counters["median_ms"] = starts[starts.size() / 2];
  state.counters["resident_kB"] = static_cast<double>(resident);
  state.counters["devices"] = kDevices;
  state.counters["record_files"] = kRecordFiles;
}
BENCHMARK(BM_KeloStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

KELO_BENCH_MAIN_WITHOUT_PEER(
    "no outside program starts kelo; its own start, wall clock until all 50 devices are connected; goal under 1 s")
