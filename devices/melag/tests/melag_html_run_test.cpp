// The Melag HTML models run as the devices engine runs them (module, file
// transport and HTML parser from the registry): each protocol page dropped
// into the watched folder becomes its own record file; a page that carries
// a head of its own, or one cut off or broken, gives no record and the next
// file is read as ever. The MELAseal 300's reports, read the same way, become
// one record file per batch of seals.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "devices/framework/testing/test_sink.h"
#include "devices/melag/com_device_melag_generic.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/class_factory.h"
#include "platform/sys/testing/wait_for.h"
#include "record_format/device_information.h"
#include "record_format/field.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::melag::CComDeviceMelagGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceMelagGeneric;
using kelo::devices::DIID__IDeviceEvents;
using kelo::devices::DISPID_DEVICE_EVENTS_ON_NEW_RECORD;
using kelo::devices::IDevice;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using kelo::parsers::testing::CTestFolder;
using kelo::parsers::testing::ReadFixture;

constexpr const char* kHtmlCare = "{820EBAF4-BE3A-4F78-9A5F-2003F34762A9}";
constexpr const char* kSeal300 = "{B538B78E-A733-45F6-89D4-CFEDBF0D40A5}";
constexpr ULONG kMainPath = 6;
// The transport marks a file read once it turns to the next.
constexpr const char* kMarkerExtension = ".~~~";

const std::string kPages = KELO_SOURCE_DIR "/parsers/melag_html/tests/fixtures/";

// What a record file tells of its cycle.
struct Filed {
  std::string counter;
  std::string result;
  ULONG stage = 0;  // 1 completed, 2 failed or broken off
};

// One connected device whose every new record gets a record file of its own
// in `folder`; files are dropped one after the other into its watched
// folder below it.
class CHtmlDeviceRun {
 public:
  CHtmlDeviceRun(const CKeloStorage& device, const fs::path& folder) : folder_(folder), incoming_(folder / "in") {
    fs::create_directories(incoming_);
    device.GetStorage(kelo::devices::kClassConnection)
        .GetStorage(kelo::devices::kClassFileParameters)
        .CreateProperty(kMainPath)
        .SetValueString(incoming_.c_str(), false, true);
    if (FAILED(kelo::com::CreateInstance(CLSID_ComDeviceMelagGeneric, object_)) || !object_) return;
    sink_ = MakeComObject<CTestSink>(DIID__IDeviceEvents, [this](DISPID id, DISPPARAMS* params) { OnEvent(id, params); });
    if (sink_->Advise(object_.Get()) == 0) return;
    connected_ = SUCCEEDED(object_->Create(device.GetDispatch())) && SUCCEEDED(object_->Connect());
  }
  ~CHtmlDeviceRun() { Stop(); }

  bool IsConnected() const { return connected_; }

  // Written beside the folder and moved in, so that the transport reads it
  // whole.
  void Drop(const std::string& name, const std::string& bytes) {
    const fs::path staged = folder_ / name;
    std::ofstream(staged, std::ios::binary) << bytes;
    fs::rename(staged, incoming_ / name);
  }
  // The device has asked for `records` records in all.
  bool WaitForRecords(int records) const {
    return kelo::sys::testing::WaitFor([&] { return asked_ >= records; });
  }
  // The transport has turned from the file to the next one.
  bool WaitForMark(const std::string& name) const {
    return kelo::sys::testing::WaitFor([&] { return IsMarkedRead(name); });
  }

  // Disconnects (the transport marks the last file read) and answers what
  // the record files hold.
  std::vector<Filed> Stop() {
    if (object_) {
      object_->Disconnect();
      sink_->Unadvise();
      object_ = nullptr;
    }
    std::vector<Filed> filed;
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    for (const std::string& path : paths_) filed.push_back(Read(path));
    return filed;
  }

  bool IsMarkedRead(const std::string& name) const {
    return fs::exists(incoming_ / (fs::path(name).stem().string() + kMarkerExtension));
  }
  int Asked() const { return asked_; }

 private:
  void OnEvent(DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_EVENTS_ON_NEW_RECORD || params->cArgs != 2) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string path = (folder_ / ("record" + std::to_string(paths_.size()) + ".vsf")).string();
    CKeloStorage record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    record.SetClass(CKeloStoreRecord::GetClassId());
    *params->rgvarg[1].ppdispVal = record.GetDispatch();
    (*params->rgvarg[1].ppdispVal)->AddRef();
    records_.push_back(record);
    paths_.push_back(path);
    ++asked_;
  }

  static Filed Read(const std::string& path) {
    CKeloStoreRecord file(CKeloStorage::OpenFile(path.c_str(), smfMultiReader));
    CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
    if (!copy) return {};
    const CKeloStorage device = copy->GetStorage();
    const CKeloStorage information = device.GetStorage(format::SectionClass(format::Section::Information));
    const CKeloStorage data = device.GetStorage(format::SectionClass(format::Section::ProcessData));
    return {std::to_string(ULONG(format::Read(information, format::information::kCycleCounter))),
            std::string(format::Read(data, format::process_data::kResult).GetString()),
            ULONG(format::Read(data, format::process_data::kStage))};
  }

  fs::path folder_;
  fs::path incoming_;
  CComPtr<IDevice> object_;
  CComPtr<CTestSink> sink_;
  bool connected_ = false;
  std::atomic<int> asked_ = 0;
  std::mutex mutex_;  // the records, taken on the device's thread
  std::vector<CKeloStorage> records_;
  std::vector<std::string> paths_;
};

using MelagHtmlRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceMelagGeneric>;

TEST_F(MelagHtmlRun, PagesDroppedIntoTheFolderBecomeRecordFilesOneEach) {
  CTestFolder folder("kelo-melag-html-run");
  CHtmlDeviceRun run(Construct(kHtmlCare, kelo::devices::kClsidFile), folder.Path());
  ASSERT_TRUE(run.IsConnected());
  const std::string wide = ReadFixture(kPages + "wide_header.htm");
  const std::string narrow = ReadFixture(kPages + "narrow_header.htm");
  ASSERT_FALSE(wide.empty());
  std::string carrying = wide;
  carrying.insert(carrying.find("<table>"), "<KeloFile>C:\\Melag\\protocol.html</KeloFile>");
  std::string enabling = wide;
  enabling.insert(enabling.find("<table>"), "<KeloFile>C:\\Melag\\99999.html</KeloFile>");

  run.Drop("12345.html", wide);
  ASSERT_TRUE(run.WaitForRecords(1));
  run.Drop("00678 a&b<c.html", narrow);
  ASSERT_TRUE(run.WaitForRecords(2)) << "a name the head must escape";
  run.Drop("12346.html", carrying);
  ASSERT_TRUE(run.WaitForRecords(3)) << "its own KeloFile stops nothing";
  // A page cut off, a broken one and a page of a file not to be read give
  // no record: the next page is the next record.
  const std::pair<const char*, std::string> giving_none[] = {
      {"12347.html", wide.substr(0, wide.size() / 2)},
      {"12348.html", "<html><body><table><tr><td>10<<<></td>\xff\xfe</tr><tr>"},
      {"protocol.html", enabling},
  };
  std::string previous = "12346.html";
  for (const auto& [name, bytes] : giving_none) {
    run.Drop(name, bytes);
    ASSERT_TRUE(run.WaitForMark(previous)) << name;
    previous = name;
  }
  run.Drop("12349.html", wide);
  ASSERT_TRUE(run.WaitForRecords(4));
  const std::vector<Filed> filed = run.Stop();
  for (const char* name : {"12345.html", "00678 a&b<c.html", "12346.html", "12347.html", "12348.html",
                           "protocol.html", "12349.html"}) {
    EXPECT_TRUE(run.IsMarkedRead(name)) << name;
  }
  EXPECT_EQ(run.Asked(), 4) << "no record was begun for a page that gave none";
  ASSERT_EQ(filed.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"345", "Programm erfolgreich beendet"}, {"678", "Erreur: 17"},
      {"345", "Programm erfolgreich beendet"}, {"345", "Programm erfolgreich beendet"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(filed[i].counter, expected[i].first) << i;
    EXPECT_EQ(filed[i].result, expected[i].second) << i;
  }
}

// The MELAseal 300 (its reports come as "*.html" files) with the sealer
// report parser it names: a report of three seals, then one whose seal lies
// earlier in the day, which ends the first batch; the batch's record file
// holds the report's highest total and fails with the third seal.
TEST_F(MelagHtmlRun, ASeal300ReportBecomesTheRecordFileOfItsBatch) {
  CTestFolder folder("kelo-melag-seal3-run");
  CHtmlDeviceRun run(Construct(kSeal300, kelo::devices::kClsidFile), folder.Path());
  ASSERT_TRUE(run.IsConnected());
  const std::string report = ReadFixture(KELO_SOURCE_DIR "/parsers/melag_seal3/tests/fixtures/seal3_report.txt");
  ASSERT_FALSE(report.empty());
  const std::string next_day = report.substr(0, report.find("|OK|")) +
                               "|OK|07:00:00|2.5|180|80|1.0-10.0 170-190 50-150|Anna|1|1|12|992|8|\n";
  run.Drop("seals_1.html", report);
  ASSERT_TRUE(run.WaitForRecords(1));
  run.Drop("seals_2.html", next_day);
  ASSERT_TRUE(run.WaitForRecords(2)) << "the earlier seal ends the first batch";
  const std::vector<Filed> filed = run.Stop();
  ASSERT_EQ(filed.size(), 2u);
  EXPECT_EQ(filed[0].counter, "7");
  EXPECT_EQ(filed[0].stage, 2u);
  // The second batch is still open when the run stops.
  EXPECT_EQ(filed[1].counter, "8");
}

}  // namespace
