// The record road with the build's engines and the device framework's test
// devices: devices that start cycles on their own reader threads get
// record files from the frame's sink, and the main window (played by the
// test's thread) drains the queue.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/file_birth.h"
#include "platform/sys/testing/file_size_limit.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/testing/test_device.h"
#include "devices/framework/testing/test_plugins.h"
#include "devices/quorvane_demo/road/demo_road.h"
#include "platform/com/guid_text.h"
#include "record_format/section_table.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/resource_library.h"
#include "frame/app/profile_settings.h"
#include "frame/app/record_name_suffixes.h"
#include "frame/app/sink_devices.h"
#include "frame/app/workers/thread_cache.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_modules.h"

using kelo::corelib::IKeloNotification;
using kelo::devices_engine::IEngineDevices;
using kelo::devices_engine::IEngineDevices3;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

using kelo::store::CKeloStoreModules;
using kelo::store::CKeloStoreRecord;

namespace kelo::app {

using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using kelo::sys::testing::WaitFor;
using namespace testing;

constexpr int kDevices = 8;

// One drained record: the file it is in and the device folder it lies in.
struct Drained {
  std::string path;
  std::string device;
};

class RecordRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestDevices();
    LeaveWhatACrashLeft();
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    bus_.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages_.Get()));
    app_.ParseCommandLine({"-NoCheckup", "-ProductVersion:7.1.2"});
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
    hinterland_ = new CHinterlandV71(&app_);
    ASSERT_TRUE(hinterland_->Startup());
    sink_ = hinterland_->GetDevicesSink();
    ASSERT_TRUE(sink_);
    CComPtr<IEngineDevices> devices = app_.GetEngineDevices();
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->QueryInterface(IEngineDevices3::kIid, reinterpret_cast<void**>(&engine_)), S_OK);
    list_ = CKeloStorage::CreateTemporary(smfSingleWriter);
    ASSERT_TRUE(list_.SetClass(format::SectionClass(format::Section::Devices)));
  }
  void TearDown() override {
    if (hinterland_ && hinterland_->IsStarted()) hinterland_->Shutdown();
    while (sink_ && sink_->PopRecord()) {
    }
    sink_ = nullptr;
    hinterland_ = nullptr;
    engine_ = nullptr;
    app_.ShutdownUserSession();
    app_.ReleaseEngineHost();
    CResourceLibrary::GetInstance().Unload();
  }

  // Before the start: what a crashed run left in the profile.
  virtual void LeaveWhatACrashLeft() {}

  void RegisterTestDevices() {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string command = "KELO_REGISTRY_DIR='" + profile_.registry().string() + "' '" +
                                (bin / "kelo_regsvr").string() + "' '" +
                                (bin / "engine_devices_test_module.so").string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }

  // A device of the test module whose transport reads these cycles:
  // "START n", a value, "END" for n = 1 ... cycles.
  CKeloStorage AddDevice(int number, int cycles) {
    const std::string name = "Device" + std::to_string(number);
    CKeloStorage device = list_.CreateStorage(name.c_str());
    EXPECT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
    CStringArray strings;
    for (const std::string& text : {kelo::com::GuidToString(CLSID_DeviceTest), std::string(kModelFull),
                                    std::string(kTestTransportText)})
      strings.Add(text.c_str());
    CComVariant parameters;
    CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target(device.GetDispatch());
    EXPECT_EQ(engine_->Construct(parameters, &target), S_OK);
    CKeloStoreDevice(device).SetFolderGuid(("folder-" + name).c_str(), false);
    device.GetStorage(format::SectionClass(format::Section::Information))
        .CreateProperty(CKeloStoreDeviceInformation::ACTIVATED)
        .SetValueULong(1, false, true);
    const fs::path data = profile_.root() / (name + ".txt");
    std::ofstream lines(data);
    for (int n = 1; n <= cycles; ++n) lines << "START " << n << "\nVALUE " << name << "\nEND\n";
    lines.close();
    device.GetStorage(kelo::devices::kClassConnection)
        .GetStorage("{103D8F09-5D36-425C-9001-01F7BB27A9D5}")
        .GetProperty(6)
        .SetValueString(data.c_str(), false, true);
    return device;
  }
  void StartDevices(int cycles) {
    for (int n = 0; n < kDevices; ++n) AddDevice(n, cycles);
    ASSERT_EQ(engine_->CreateDevices(CComVariant(list_.GetDispatch())), S_OK);
    ASSERT_EQ(engine_->ConnectDevices(CComVariant(list_.GetDispatch())), S_OK);
  }

  // What the main window does on ID_CMD_RECORD_NEW: take every queued record.
  void Drain() {
    while (CManagedObjectPtr<CKeloStoreRecord> record = sink_->PopRecord()) {
      const fs::path path = record->GetStorage().GetPath().GetString();
      drained_.push_back({path.string(), path.parent_path().parent_path().parent_path().filename().string()});
    }
  }
  bool DrainUntil(std::size_t count) {
    return WaitFor([&] {
      Drain();
      return drained_.size() >= count;
    });
  }
  size_t PostedRecordCommands() {
    const std::vector<UINT> posted = bus_.Posted();
    return std::count(posted.begin(), posted.end(), ID_CMD_RECORD_NEW);
  }
  std::set<std::string> RecordFilesOnDisk() const {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(profile_.base() / "Records"))
      if (entry.path().extension() == ".vsf") files.insert(entry.path().string());
    return files;
  }
  // The cycle number the device wrote into a record file; empty when the
  // file holds no finished cycle.
  static std::string CycleOf(const std::string& path) {
    CKeloStorage file = CKeloStorage::OpenFile(path.c_str(), smfMultiReader);
    CKeloStoreRecord record(file);
    CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
    if (!copy) return {};
    CKeloStorage data = copy->GetStorage().GetStorage(format::SectionClass(format::Section::ProcessData));
    return std::string(data.GetProperty(kTestPropRecordNumber, sofNoCreate).Build().GetString());
  }

  TemporaryProfile profile_;
  FakeCommandBus bus_;
  FakeDialogs dialogs_;
  CKeloApp app_;
  CComPtr<MessageSink> messages_ = MakeComObject<MessageSink>();
  CManagedObjectPtr<CHinterland> hinterland_;
  CComPtr<CSinkDevices> sink_;
  CComPtr<IEngineDevices3> engine_;
  CKeloStorage list_;
  std::vector<Drained> drained_;
};

TEST_F(RecordRoad, EightDevicesAtOnceFileEveryRecordOnceInOrder) {
  constexpr int kCycles = 12;
  StartDevices(kCycles);
  ASSERT_TRUE(DrainUntil(kDevices * kCycles)) << drained_.size();
  ASSERT_EQ(engine_->DisconnectDevices(CComVariant(list_.GetDispatch())), S_OK);
  Drain();
  ASSERT_EQ(drained_.size(), static_cast<size_t>(kDevices * kCycles));
  EXPECT_EQ(PostedRecordCommands(), drained_.size());

  std::set<std::string> paths;
  std::map<std::string, std::vector<std::string>> cycles_by_device;
  for (const Drained& record : drained_) {
    EXPECT_TRUE(paths.insert(record.path).second) << "twice: " << record.path;
    cycles_by_device[record.device].push_back(CycleOf(record.path));
  }
  EXPECT_EQ(paths, RecordFilesOnDisk());
  // Each record is its owner's alone, as the store files are.
  for (const std::string& path : paths) {
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0) << path;
    EXPECT_EQ(status.st_mode & 07777, 0600u) << path;
  }
  ASSERT_EQ(cycles_by_device.size(), static_cast<size_t>(kDevices));
  std::vector<std::string> expected;
  for (int n = 1; n <= kCycles; ++n) expected.push_back(std::to_string(n));
  for (const auto& [device, cycles] : cycles_by_device) EXPECT_EQ(cycles, expected) << device;

  // The program's module and version are in each record.
  CKeloStorage file = CKeloStorage::OpenFile(drained_.front().path.c_str(), smfMultiReader);
  CManagedObjectPtr<CKeloStoreModules> modules = CKeloStoreRecord(file).GetModules(false);
  ASSERT_TRUE(modules);
  ASSERT_EQ(modules->GetCount(true), 1);
  EXPECT_EQ(modules->GetModuleAt(0)->GetModuleName(), "frame_app_record_tests.exe");
  EXPECT_EQ(modules->GetModuleAt(0)->GetVersion(), "7.1.2");
}

TEST_F(RecordRoad, AShutDownWhileRecordsArriveLosesNoneAndEnds) {
  constexpr int kCycles = 400;
  StartDevices(kCycles);
  ASSERT_TRUE(DrainUntil(2 * kDevices));
  ASSERT_TRUE(hinterland_->Shutdown());
  EXPECT_TRUE(sink_->IsClosed());
  Drain();
  // Every file that was named is a record the main window got, once.
  std::set<std::string> paths;
  for (const Drained& record : drained_) {
    EXPECT_TRUE(paths.insert(record.path).second) << record.path;
    EXPECT_TRUE(CKeloStoreRecord::IsKindOf(CKeloStorage::OpenFile(record.path.c_str(), smfMultiReader)))
        << record.path;
  }
  EXPECT_EQ(paths, RecordFilesOnDisk());
  EXPECT_EQ(PostedRecordCommands(), drained_.size());
  EXPECT_LT(drained_.size(), static_cast<size_t>(kDevices * kCycles));
  // After the close a cycle gets no record.
  CKeloStorage device = list_.GetStorage("Device0");
  EXPECT_FALSE(sink_->NewRecord(device));
}

// --- A record killed while it is born

// Set in the environment of the child that runs the road to be killed.
constexpr const char* kKilledRoadChild = "KELO_KILLED_RECORD_ROAD";

// The files below the folder whose names end in the extension.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const char* extension) {
  std::vector<fs::path> files;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
       entry.increment(error))
    if (entry->path().extension() == extension) files.push_back(entry->path());
  return files;
}

// Whether python3-olefile opens the file and lists its entries.
bool OlefileOpens(const fs::path& path) {
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; olefile.OleFileIO(sys.argv[1]).listdir()\" " +
                              kelo::sys::testing::Quoted(path) + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool ProgramReadsRecord(const fs::path& path) {
  return CKeloStoreRecord::IsKindOf(CKeloStorage::OpenFile(path.c_str(), smfMultiReader));
}

// The child, alone in its process, files two cycles of one device until
// the byte layer's kill point ends it.
TEST_F(RecordRoad, AKillAtAnyPointOfTheRecordsWritesLeavesEachWholeOrAbsent) {
  if (std::getenv(kKilledRoadChild) != nullptr) {
    AddDevice(0, 2);
    ASSERT_EQ(engine_->CreateDevices(CComVariant(list_.GetDispatch())), S_OK);
    ASSERT_EQ(engine_->ConnectDevices(CComVariant(list_.GetDispatch())), S_OK);
    ASSERT_TRUE(DrainUntil(2));
    return;
  }
  // Each record is committed three times: made under its birth name, given
  // its class, company, module and version and moved into place, then the
  // cycle. A row is a number of commits written before the kill and the
  // bytes of the next one.
  const struct Row {
    const char* moment;
    int commits;
    int bytes;
    std::size_t placed;  // record files under their names after the kill
  } rows[] = {
      {"before the first commit", 0, 0, 0},
      {"inside the first commit", 0, 1000, 0},
      {"between the birth and the record's first commit", 1, 0, 0},
      {"inside the record's first commit", 1, 1000, 0},
      {"between commits, the record in place", 2, 0, 1},
      {"inside the cycle's commit", 2, 1000, 1},
      {"at the end of the first record", 3, 0, 1},
      {"inside the second record's cycle commit", 5, 1000, 2},
  };
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.moment);
    // The child's profile lies in a folder of this case's own.
    kelo::sys::testing::TempFolder child_tmp{"kelo_killed_record_road"};
    const std::string point = std::to_string(row.commits) + ":" + std::to_string(row.bytes) + ":/Vsf/";
    const auto run = kelo::sys::testing::RunCommand(
        "{ TMPDIR=" + kelo::sys::testing::Quoted(child_tmp.path()) + " KELO_TEST_KILL_AT_WRITE=" + point + " " +
        kKilledRoadChild + "=1 " + kelo::sys::testing::Quoted(self) + " --gtest_filter=" + info->test_suite_name() +
        "." + info->name() + "; echo \"exit $?\"; }");
    ASSERT_NE(run.output.find("exit 137"), std::string::npos) << run.output;
    const std::vector<fs::path> records = FilesWithExtension(child_tmp.path(), ".vsf");
    EXPECT_EQ(records.size(), row.placed);
    for (const fs::path& record : records) {
      EXPECT_TRUE(ProgramReadsRecord(record)) << record;
      EXPECT_TRUE(OlefileOpens(record)) << record;
    }
  }
}

bool NothingIsFixed(const CString&) { return false; }

// A records folder on a share, with the record cache on: the record is
// born whole as its local copy while its place keeps the name taken, and
// it goes up whole under its name, after which nothing of it stays behind.
TEST_F(RecordRoad, ACachedRecordIsBornLocallyAndGoesUpWholeUnderItsName) {
  profile_.Set("TMPDIR", (profile_.root() / "tmp").string());
  fs::create_directories(profile_.root() / "tmp");
  CThreadCache::SetDriveProbe(&NothingIsFixed);
  struct ProbeBack {
    ~ProbeBack() { CThreadCache::SetDriveProbe(nullptr); }
  } probe_back;
  CProfileSettings::SetCacheEnabled(true);
  AddDevice(0, 1);
  ASSERT_EQ(engine_->CreateDevices(CComVariant(list_.GetDispatch())), S_OK);
  ASSERT_EQ(engine_->ConnectDevices(CComVariant(list_.GetDispatch())), S_OK);
  ASSERT_TRUE(DrainUntil(1));
  ASSERT_EQ(engine_->DisconnectDevices(CComVariant(list_.GetDispatch())), S_OK);
  const fs::path local = drained_[0].path;
  const fs::path target = CThreadCache::GetCacheTarget(local.c_str()).GetString();
  ASSERT_EQ(target.parent_path().parent_path().parent_path(), profile_.base() / "Records" / "folder-Device0");
  EXPECT_TRUE(ProgramReadsRecord(local));
  EXPECT_FALSE(fs::exists(kelo::sys::BirthName(local)));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::exists(kelo::sys::BirthName(target)));

  CComPtr<CThreadCache> cache(new CThreadCache);
  EXPECT_TRUE(WaitFor([&] {
    cache->ProcessEntries();
    return fs::exists(target) && !fs::exists(local);
  }));
  EXPECT_TRUE(ProgramReadsRecord(target));
  EXPECT_TRUE(OlefileOpens(target));
  EXPECT_EQ(CycleOf(target.string()), "1");
  EXPECT_FALSE(fs::exists(kelo::sys::BirthName(target)));
  EXPECT_TRUE(CThreadCache::GetCacheTarget(local.c_str()).IsEmpty());
}

// What a crash left below the records folder and among the local copies
// of the record cache, put right by the program's next start.
class RecordRoadAfterACrash : public RecordRoad {
 protected:
  void LeaveWhatACrashLeft() override {
    profile_.Set("TMPDIR", (profile_.root() / "tmp").string());
    const fs::path day = profile_.base() / "Records" / "folder-Device0" / "Vsf" / "20261231";
    fs::create_directories(day);
    MakeWholeRecord(kelo::sys::BirthName(day / "2961A001.vsf"));
    std::ofstream(kelo::sys::BirthName(day / "2961A002.vsf")) << "torn";
    std::ofstream(kelo::sys::BirthName(day / "2961A003.vsf")).flush();
    // A name kept for its local copy, which waits to go up.
    cached_ = day / "2961A004.vsf";
    std::ofstream(kelo::sys::BirthName(cached_)).flush();
    const fs::path local = CThreadCache::GetLocalCopyPath(cached_.c_str()).GetString();
    fs::create_directories(local.parent_path());
    MakeWholeRecord(kelo::sys::BirthName(local));
    day_ = day;
  }
  static void MakeWholeRecord(const fs::path& path) {
    CKeloStorage record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_TRUE(record.SetClass(CKeloStoreRecord::GetClassId()));
    ASSERT_TRUE(record.Commit());
  }
  fs::path day_;
  fs::path cached_;
};

TEST_F(RecordRoadAfterACrash, TheStartMovesWholeRecordsIntoPlaceAndTakesAwayTheRest) {
  EXPECT_TRUE(ProgramReadsRecord(day_ / "2961A001.vsf"));
  EXPECT_TRUE(OlefileOpens(day_ / "2961A001.vsf"));
  for (const char* gone : {"2961A002.vsf", "2961A003.vsf"}) {
    EXPECT_FALSE(fs::exists(day_ / gone)) << gone;
    EXPECT_FALSE(fs::exists(kelo::sys::BirthName(day_ / gone))) << gone;
  }
  EXPECT_TRUE(fs::exists(kelo::sys::BirthName(cached_)));
  EXPECT_FALSE(fs::exists(cached_));
  const fs::path local = CThreadCache::GetLocalCopyPath(cached_.c_str()).GetString();
  EXPECT_TRUE(ProgramReadsRecord(local));
  EXPECT_EQ(FilesWithExtension(profile_.base() / "Records", ".part"),
            std::vector<fs::path>{kelo::sys::BirthName(cached_)});
}

// The demonstration device, whose parser says whether each record was
// written whole, with no file of the process allowed to grow past a size
// that the record's birth fits in but its cycle does not: the record under
// its name stays whole and the message window names it.
TEST_F(RecordRoad, ARecordThatCannotBeWrittenWholeIsNamedInTheMessageWindow) {
  std::string error;
  CKeloStorage device = kelo::demo_road::AddDemoDevice(engine_.Get(), list_, &error);
  ASSERT_TRUE(device.IsValid()) << error;
  const fs::path incoming = profile_.root() / "incoming";
  fs::create_directories(incoming);
  ASSERT_TRUE(device.GetStorage(kelo::devices::kClassConnection)
                  .GetStorage(kelo::devices::kClassFileParameters)
                  .CreateProperty(6)
                  .SetValueString(incoming.c_str(), false, true));
  kelo::sys::testing::FileSizeLimit limit(60000);
  ASSERT_EQ(engine_->CreateDevices(CComVariant(list_.GetDispatch())), S_OK);
  ASSERT_EQ(engine_->ConnectDevices(CComVariant(list_.GetDispatch())), S_OK);
  fs::copy_file(KELO_SOURCE_DIR "/devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "cycle.txt");
  fs::rename(profile_.root() / "cycle.txt", incoming / "cycle.txt");
  const std::string said = "The record ";
  std::string line;
  EXPECT_TRUE(WaitFor([&] {
    bus_.RunCalls();
    for (const std::string& text : messages_->Lines())
      if (text.find("could not be written whole") != std::string::npos) line = text;
    return !line.empty();
  })) << ::testing::PrintToString(messages_->Lines());
  engine_->DisconnectDevices(CComVariant(list_.GetDispatch()));
  Drain();
  ASSERT_EQ(drained_.size(), 1u);
  EXPECT_EQ(line.rfind(said + drained_[0].path + " could not be written whole", 0), 0u) << line;
  EXPECT_TRUE(ProgramReadsRecord(drained_[0].path));
}

}  // namespace
}  // namespace kelo::app

namespace kelo::app {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

class RecordName : public ::testing::Test {
 protected:
  RecordName() {
    device_.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStoreDevice(device_).SetFolderGuid("folder-one", false);
  }
  TemporaryProfile profile_;
  CKeloStorage device_ = CKeloStorage::CreateTemporary(smfSingleWriter);
};

TEST_F(RecordName, NamesOfOneSecondGetNumberedAndEachIsTaken) {
  const fs::path first = CSinkDevices::GetRecordName(device_).GetString();
  ASSERT_FALSE(first.empty());
  // Taken by its birth file: the record file is there only once it is whole.
  EXPECT_TRUE(fs::exists(kelo::sys::BirthName(first)));
  EXPECT_FALSE(fs::exists(first));
  const std::string base = first.stem().string();
  ASSERT_GE(base.size(), 8u);
  const std::vector<std::string> later = {CSinkDevices::GetRecordName(device_).GetString(),
                                          CSinkDevices::GetRecordName(device_).GetString()};
  // Within the same second (or the next, on a slow machine) the names count on.
  if (fs::path(later[1]).stem().string().rfind(base, 0) == 0) {
    EXPECT_EQ(later[0], (first.parent_path() / (base + "-0.vsf")).string());
    EXPECT_EQ(later[1], (first.parent_path() / (base + "-1.vsf")).string());
  }
}

TEST_F(RecordName, CyclesStartingAtOnceNeverShareAName) {
  constexpr int kThreads = 8;
  constexpr int kEach = 25;
  // Callers without a hint, and callers that share one as the sink's do,
  // at the same time: a hint must not hand out a name another one took.
  CRecordNameSuffixes shared;
  std::vector<std::vector<std::string>> names(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      CRecordNameSuffixes* suffixes = t % 2 == 0 ? &shared : nullptr;
      for (int n = 0; n < kEach; ++n)
        names[t].push_back(CSinkDevices::GetRecordName(device_, suffixes).GetString());
    });
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> unique;
  for (const auto& list : names)
    for (const std::string& name : list) {
      EXPECT_FALSE(name.empty());
      EXPECT_TRUE(unique.insert(name).second) << name;
    }
  EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kEach));
}

TEST(RecordNameSuffixes, NeverGoBackAndForgetPastSecondsWhenFull) {
  CRecordNameSuffixes suffixes;
  EXPECT_EQ(suffixes.First("/records/295CC064.vsf"), 0u);
  suffixes.Taken("/records/295CC064.vsf", 3);
  suffixes.Taken("/records/295CC064.vsf", 1);  // a slower caller of the same second
  EXPECT_EQ(suffixes.First("/records/295CC064.vsf"), 4u);
  EXPECT_EQ(suffixes.First("/other/295CC064.vsf"), 0u);
  for (int second = 0; second < 300; ++second) suffixes.Taken("/records/" + std::to_string(second) + ".vsf", 0);
  EXPECT_EQ(suffixes.First("/records/295CC064.vsf"), 0u);  // forgotten: the claims start over, still exclusive
  EXPECT_EQ(suffixes.First("/records/299.vsf"), 1u);
}

TEST_F(RecordName, AHintGoesOnFromTheLastNameTakenAndPassesFilesMadeByOthers) {
  CRecordNameSuffixes suffixes;
  const fs::path first = CSinkDevices::GetRecordName(device_, &suffixes).GetString();
  ASSERT_FALSE(first.empty());
  const std::string base = first.stem().string();
  const auto numbered = [&](int n) { return (first.parent_path() / (base + "-" + std::to_string(n) + ".vsf")).string(); };
  const std::string second = CSinkDevices::GetRecordName(device_, &suffixes).GetString();
  std::ofstream(numbered(1)) << "another process";  // the next number, taken behind the hint's back
  const std::string third = CSinkDevices::GetRecordName(device_, &suffixes).GetString();
  // Within the same second (or the next, on a slow machine) the names count on.
  if (fs::path(third).stem().string().rfind(base, 0) == 0) {
    EXPECT_EQ(second, numbered(0));
    EXPECT_EQ(third, numbered(2));
    std::ifstream other(numbered(1));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "another process");
  }
}

// A share that cannot be reached while the record cache is on: the names
// are claimed by their local copies, still one each.
TEST_F(RecordName, AnUnreachableShareWithTheCacheOnIsClaimedLocally) {
  const char* old_tmp = std::getenv("TMPDIR");
  const std::string saved = old_tmp ? old_tmp : "";
  fs::create_directories(profile_.root() / "tmp");
  setenv("TMPDIR", (profile_.root() / "tmp").c_str(), 1);
  CThreadCache::SetDriveProbe(&NothingIsFixed);
  CProfileSettings::WriteProfileString("FileSystem", "RecordsFolder", "/proc/kelo-offline-share/Records");
  EXPECT_TRUE(CSinkDevices::GetRecordName(device_).IsEmpty());  // no cache: no record
  CProfileSettings::SetCacheEnabled(true);
  const CString first = CSinkDevices::GetRecordName(device_);
  const CString second = CSinkDevices::GetRecordName(device_);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_FALSE(second.IsEmpty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(kelo::sys::BirthName(CThreadCache::GetLocalCopyPath(first).GetString())));
  EXPECT_TRUE(fs::exists(kelo::sys::BirthName(CThreadCache::GetLocalCopyPath(second).GetString())));
  CThreadCache::SetDriveProbe(nullptr);
  if (old_tmp)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(RecordName, WhatIsNoDeviceOrHasNoFolderGetsNoName) {
  CKeloStorage other = CKeloStorage::CreateTemporary(smfSingleWriter);
  other.SetClass("{12345678-1234-1234-1234-123456789ABC}");
  EXPECT_TRUE(CSinkDevices::GetRecordName(other).IsEmpty());
  EXPECT_TRUE(CSinkDevices::GetRecordName(CKeloStorage()).IsEmpty());
}

TEST_F(RecordName, ARecordThatCannotBeMadeIsReportedAndNotQueued) {
  FakeCommandBus bus;
  CComPtr<MessageSink> messages = MakeComObject<MessageSink>();
  bus.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages.Get()));
  ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  CKeloApp app;  // no engines: the storage cannot be created
  app.SetCommandBus(&bus);
  CComPtr<CSinkDevices> sink = MakeComObject<CSinkDevices>(app.Engines(), app.Window(), app.GetProductVersion(nullptr));
  EXPECT_EQ(sink->GetOwner(), &bus);

  // A null slot is left alone and nothing is written.
  VARIANT device;
  device.vt = VT_DISPATCH;
  device.pdispVal = device_.GetDispatch();
  VARIANT slot_null;
  slot_null.vt = VT_BYREF | VT_DISPATCH;
  slot_null.ppdispVal = nullptr;
  VARIANT arguments[2] = {device, slot_null};  // last first
  DISPPARAMS params{arguments, nullptr, 2, 0};
  EXPECT_EQ(sink->Invoke(kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD, GUID_NULL, 0,
                         DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_TRUE(messages->texts.empty());

  IDispatch* answer = reinterpret_cast<IDispatch*>(0x1);
  arguments[1].ppdispVal = &answer;
  EXPECT_EQ(sink->Invoke(kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD, GUID_NULL, 0,
                         DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(sink->GetQueuedCount(), 0u);
  EXPECT_TRUE(bus.Posted().empty());
  ASSERT_EQ(messages->Lines().size(), 1u);
  EXPECT_EQ(messages->Lines()[0], "No record could be made for the device.");
  // The claimed name is given back.
  const fs::path records = profile_.base() / "Records";
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(records, error))
    EXPECT_FALSE(entry.is_regular_file()) << entry.path();
  CResourceLibrary::GetInstance().Unload();
}

}  // namespace
}  // namespace kelo::app
