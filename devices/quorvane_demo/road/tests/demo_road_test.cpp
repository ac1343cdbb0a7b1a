// The demonstration road end to end: the devices engine runs a "Demo
// Generic" device on a real folder, the file transport reads the shipped
// printouts, and every cycle is filed as a record file below the device's
// records folder; each is read back through the store model and opened by
// an independent compound-file reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/engine_ids.h"
#include "platform/com/class_factory.h"
#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/stg/testing/stream_stub.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/contracts/device_ids.h"
#include "devices/quorvane_demo/road/demo_road.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_sensors.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreSensors;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using kelo::parsers::testing::CTestFolder;

// What python3-olefile finds in a record file: its streams, one per line.
std::string OlefileListing(const std::string& path) {
  // std::system returns only a status, so the output goes to a file beside the record. Errors are
  // redirected there too, which lets a failed run return Python's own message after "failed: ".
  // The single quotes keep the shell from reading the braces in the path, but the path itself must
  // not contain a single quote.
  const std::string listing = path + ".streams";
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                              "print('\\n'.join('/'.join(e) for e in f.listdir()))\" '" +
                              path + "' > '" + listing + "' 2>&1";
  const int status = std::system(command.c_str());
  std::string text = kelo::parsers::testing::ReadFixture(listing);
  fs::remove(listing);
  return status == 0 ? text : "failed: " + text;
}

TEST(DemoRoad, TheShippedPrintoutsBecomeRecordFilesOfTheDevice) {
  CTestFolder folder("kelo-demo-road");
  kelo::demo_road::RoadOptions options{.root = folder.Path(),
                                       .prepared = KELO_SOURCE_DIR "/devices/quorvane_demo/demo"};
  const kelo::demo_road::RoadResult result = kelo::demo_road::RunDemonstration(options);
  ASSERT_TRUE(result.ok) << result.error;
  // An assertion rather than an expectation, because the loop below uses the record's index in
  // expected[], which has two rows.
  ASSERT_EQ(result.records.size(), 2u);

  struct Expected {
    ULONG stage;
    const char* program;
    const char* cycle;
  } expected[] = {{1, "134 C Universal", "1021"}, {2, "121 C Textil", "1022"}};
  for (std::size_t i = 0; i < result.records.size(); ++i) {
    const std::string& path = result.records[i];
    // Puts the record's path into each failure message, since both records go through the same
    // checks.
    SCOPED_TRACE(path);
    const fs::path relative = fs::relative(path, folder.Path());
    // The braces of the folder GUID would be read as a repeat count in a regular expression, so
    // each gets a backslash: "{AB}" becomes "\{AB\}". The rest asks for an eight-digit day folder
    // and a name of at least eight uppercase hex digits, with a counter such as "-0" allowed. The
    // match must cover the whole relative path, so an extra folder level fails.
    EXPECT_TRUE(std::regex_match(relative.string(),
                                 std::regex("Records/" + std::regex_replace(result.folder_guid, std::regex("[{}]"),
                                                                            "\\$&") +
                                            "/Vsf/[0-9]{8}/[0-9A-F]{8,}(-[0-9]+)?\\.vsf")))
        << relative;

    CManagedObjectPtr<CKeloStoreRecord> record(
        new CKeloStoreRecord(CKeloStorage::OpenFile(path.c_str(), smfMultiReader)));
    // Asserted before anything is read from the record, as a file that did not open would make the
    // later checks meaningless.
    ASSERT_TRUE(record->HasNode());
    CManagedObjectPtr<CKeloStoreDevice> device = record->GetDevice();
    ASSERT_TRUE(device);
    CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->GetProgramName().GetString()), expected[i].program);
    EXPECT_EQ(format::Read(data->GetStorage(), format::process_data::kStage), expected[i].stage);
    // The expected stage does double duty: the line above compares it with the stored value, and
    // here it decides whether the road's own reader must call the cycle completed or cancelled.
    // The two readings of one file therefore have to agree.
    EXPECT_EQ(kelo::demo_road::ReadRecordedCycle(path), expected[i].stage == format::process_data::kStageCompleted
                                                            ? kelo::demo_road::RecordedCycle::kCompleted
                                                            : kelo::demo_road::RecordedCycle::kCancelled);
    // A fixed date, so it has to come from the printout; the day folder in the path follows the
    // clock of the run instead.
    EXPECT_EQ(data->GetStartDateTime().Format("%d.%m.%Y"), "12.03.2026");
    CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
    ASSERT_TRUE(information);
    EXPECT_EQ(std::string(information->GetCycleCounter().GetString()), expected[i].cycle);
    // Named as a user completes the model's name, not by its code alone.
    EXPECT_EQ(std::string(information->GetDeviceName().GetString()), "DML - Demo");
    CManagedObjectPtr<CKeloStoreSensors> sensors = device->GetSensors();
    ASSERT_TRUE(sensors);
    CKeloStorage temperature = sensors->GetStorage().GetStorage("Sensor01");
    // The stream must hold more than 160 bytes, so one that merely exists, or is nearly empty,
    // does not pass.
    EXPECT_GT(temperature.GetStream("Sensor01").GetSize(), 40u * 4u);
    EXPECT_TRUE(device->GetStorage().GetStorage(format::SectionClass(format::Section::Stages)).IsValid());
    // The record must carry the device's stages but not its connection section, so a change that
    // copies the whole device into the record fails here.
    EXPECT_FALSE(device->GetStorage().GetStorage(kelo::devices::kClassConnection).IsValid());
    // The device is let go before the record it came from, and both before the outside reader
    // opens the same path.
    device = nullptr;
    record = nullptr;

    const std::string listing = OlefileListing(path);
    EXPECT_NE(listing.find("Sensor01"), std::string::npos) << listing;
    EXPECT_NE(listing.find("StreamData"), std::string::npos) << listing;
  }
}

// The message window as the devices engine's notice object: the texts its
// devices write to its stream face, written on the devices' own threads.
class MessageWindow : public ComObject<kelo::stg::testing::CStreamStub, IDispatch> {
 public:
  // Takes the bytes by their count, as they need not end in a null, and reports all of them as
  // written. The count pointer may be null, as the stream interface allows.
  HRESULT Write(const void* bytes, ULONG n, ULONG* written) override {
    kelo::MutexLock hold(lock_);
    text_.append(static_cast<const char*>(bytes), n);
    if (written != nullptr) *written = n;
    return S_OK;
  }
  // The dispatch methods are filled in only so that the class can be created; the test depends on
  // Write alone.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // Returns a copy made under the lock, because device threads may append while the caller is
  // still searching the text.
  std::string Text() const {
    kelo::MutexLock hold(lock_);
    return text_;
  }

 private:
  // Mutable so that the const Text can lock it.
  mutable kelo::Mutex lock_;
  std::string text_ KELO_GUARDED_BY(lock_);
};

// A new device whose folder nobody chose does not wait in silence: its
// file connection says in the message window what is missing.
TEST(DemoRoad, ADeviceWhoseFolderIsNotSetSaysSoInTheMessageWindow) {
  CComPtr<kelo::devices_engine::IEngineDevices3> engine;
  ASSERT_EQ(kelo::com::CreateInstance(kelo::devices_engine::CLSID_ComEngineDevices, engine), S_OK);
  CComPtr<MessageWindow> messages = MakeComObject<MessageWindow>();
  // Set before the devices are created and connected, so that a message written early in either
  // step is not lost.
  ASSERT_EQ(engine->SetNoticeObject(messages.Get()), S_OK);
  CKeloStorage list = CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
  // The list gets its class as a devices section before AddDemoDevice puts the device into it.
  ASSERT_TRUE(list.SetClass(format::SectionClass(format::Section::Devices)));
  std::string error;
  ASSERT_TRUE(kelo::demo_road::AddDemoDevice(engine.Get(), list, &error).IsValid()) << error;
  // One variant holding the list serves all four calls, so the devices disconnected and destroyed
  // at the end are those created and connected here.
  CComVariant devices(list.GetDispatch());
  ASSERT_EQ(engine->CreateDevices(devices), S_OK);
  // Connecting succeeds even though no folder is set. The complaint comes later, from a device's
  // thread, which is why the text is waited for and not read once.
  ASSERT_EQ(engine->ConnectDevices(devices), S_OK);
  // The transport's own texts, whichever language the module speaks.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] {
    // One snapshot for all three searches, so they judge the same text.
    const std::string said = messages->Text();
    // Leaving out the first letter lets one search find both "Connection" and "connection", and
    // likewise the French spelling. The German text is looked for as a whole word.
    return said.find("onnexion") != std::string::npos || said.find("onnection") != std::string::npos ||
           said.find("Dateiverbindung") != std::string::npos;
  })) << messages->Text();
  // Taken down in the reverse order of the setup: disconnect, destroy, then shut the engine down.
  engine->DisconnectDevices(devices);
  engine->DestroyDevices(devices);
  engine->ShutDown();
}

}  // namespace
