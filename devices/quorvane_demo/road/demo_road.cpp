/*
 * Plays prepared device files through the devices engine and collects the record files that come
 * out. RunDemonstration runs a Road, which checks its folders, creates the engine, attaches the
 * record sink, sets up and connects one device, and then delivers the files one at a time. The
 * sink links the engine to the calling thread: Deliver polls its list of outcomes and does not
 * return success before the current file's record is whole. TakeDown undoes the setup, both at the
 * end of a run and from the destructor. AddDemoDevice and ReadRecordedCycle do not need a Road and
 * can be called separately.
 */
#include "devices/quorvane_demo/road/demo_road.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/transport_ids.h"
#include "platform/text/code_page.h"
#include "devices/quorvane_demo/road/record_sink.h"
#include "platform/contracts/engine_ids.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"

namespace kelo::demo_road {

using kelo::devices_engine::IEngineDevices3;
using kelo::devices::CLSID_ComDeviceQuorvaneDemo;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::AnsiPath;
using kelo::corelib::CKeloStorage;

using kelo::store::CKeloStoreDeviceInformation;

using kelo::store::CKeloStoreDevice;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;

// Must stay equal to the id of the generic entry in the module's model list, since AddDemoDevice
// passes it to the engine to choose the model.
constexpr const char* kModelDemoGeneric = "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}";
constexpr ULONG kMainPath = 6;
constexpr ULONG kLinkConnected = 4;
// The module names a new device by its model's short code and a dash,
// which the user completes in the wizard; the road completes it as a user
// would, so that its records name their device.
constexpr const char* kDeviceNameCompletion = "Demo";

CKeloStorage InformationOf(const CKeloStorage& device) {
  return device.GetStorage(format::SectionClass(format::Section::Information));
}

ULONG LinkState(const CKeloStorage& device) {
  return InformationOf(device).GetProperty(CKeloStoreDeviceInformation::STATE, sofNoCreate).GetValueULong();
}

// Whether the device says that it kept the file, which it does when it can
// neither back it up nor delete it.
bool SaysKept(const CKeloStorage& device, const fs::path& file) {
  // Looks for the bare file name, without its folder, converted by AnsiPath before it is compared
  // with the message text.
  const CString message =
      InformationOf(device).GetProperty(CKeloStoreDeviceInformation::DEVICE_MESSAGE, sofNoCreate).Build();
  return std::string(message.GetString()).find(AnsiPath(file.filename().string()).GetString()) != std::string::npos;
}

// Whether the ANSI page, in which the device's modules take their folders,
// holds every character of the path.
bool HeldByAnsiPage(const fs::path& path) {
  const std::string native = path.string();
  // Converts there and back: a character the page lacks does not survive the trip, so the result
  // differs. With code page 1252, an accented Latin letter comes back unchanged, a Cyrillic one
  // does not.
  return kelo::text::AnsiToUtf8(kelo::text::Utf8ToAnsi(native)) == native;
}

// Polls the condition until it holds or the bound has passed.
template <class Condition>
bool WaitFor(Condition&& condition, std::chrono::milliseconds bound) {
  // The condition is tested before the clock, so it is tried at least once even with a bound of
  // zero, and once more after the last sleep. The steady clock keeps the bound independent of
  // changes to the system time.
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The prepared files in name order: the order of their cycles.
std::vector<fs::path> PreparedFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // With the error code, a folder that is missing gives an empty list instead of an exception, and
  // Run reports that. Subfolders are not entered.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no defined order. The comparison is by text, so "10.txt" comes before
  // "2.txt"; numbered files need leading zeros.
  std::sort(files.begin(), files.end());
  return files;
}

// Everything the road sets up, taken down in reverse order whatever
// happened on the way.
class Road {
 public:
  explicit Road(const RoadOptions& options) : options_(options) {}
  ~Road() { TakeDown(); }

  RoadResult Run();

 private:
  bool SetUpDevice(RoadResult& result);
  bool Deliver(const fs::path& file, std::size_t cycles_before, RoadResult& result);
  void TakeDown();

  // Held by reference, so the options must outlive the road.
  const RoadOptions& options_;
  CComPtr<IEngineDevices3> engine_;
  CComPtr<CRecordSink> sink_;
  CKeloStorage list_;
  CKeloStorage device_;
  fs::path incoming_;
  // Kept apart so that a device that was created but failed to connect is still destroyed.
  bool created_ = false;
  bool connected_ = false;
};

bool Road::SetUpDevice(RoadResult& result) {
  list_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!list_.IsValid() || !list_.SetClass(format::SectionClass(format::Section::Devices))) {
    result.error = "no device list can be made (is the generic storage registered?)";
    return false;
  }
  device_ = AddDemoDevice(engine_.Get(), list_, &result.error);
  if (!device_.IsValid()) return false;
  result.folder_guid = CKeloStoreDevice(device_).GetFolderGuid().GetString();
  // Set before the folders are made, because a non-empty incoming_ is what tells TakeDown to
  // remove them, even when only some could be created.
  incoming_ = options_.root / "Incoming" / result.folder_guid;
  std::error_code error;
  fs::create_directories(incoming_, error);
  if (error) {
    result.error = "the device's folder cannot be made: " + error.message();
    return false;
  }
  // The folder must exist by now, as this path is where the file transport will look for it. The
  // path is stored in ANSI form, which is why Run first checks that the page can hold the root.
  CKeloStorage file = device_.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassFileParameters);
  if (!file.CreateProperty(kMainPath).SetValueString(AnsiPath(incoming_.string()), false, true)) {
    result.error = "the device has no file connection";
    return false;
  }
  return true;
}

// Drops one prepared file into the device's folder (written beside it and
// moved in, so that the transport reads it whole) and waits for the word
// on its record and for its cycle to end. A record that could not be made
// or written whole ends the road at once, naming the cycle's file.
bool Road::Deliver(const fs::path& file, std::size_t cycles_before, RoadResult& result) {
  // The staging place is the parent of the device's folder, which the connection does not name.
  // Both lie under the same root, so the rename is normally a move within one file system.
  const fs::path staged = options_.root / "Incoming" / file.filename();
  const fs::path delivered = incoming_ / file.filename();
  std::error_code error;
  fs::copy_file(file, staged, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(staged, delivered, error);
  if (error) {
    result.error = "cannot deliver " + file.string() + ": " + error.message();
    return false;
  }
  RecordOutcome outcome;
  // cycles_before is also the index of this file's outcome: with two outcomes already there, it
  // waits for a third and reads outcomes[2]. The list is a local copy, and the outcome found is
  // stored outside the lambda for use after the wait.
  const auto told = [&] {
    const std::vector<RecordOutcome> outcomes = sink_->Outcomes();
    if (outcomes.size() <= cycles_before || outcomes[cycles_before].state == RecordOutcome::State::kBeingWritten)
      return false;
    outcome = outcomes[cycles_before];
    return true;
  };
  const bool ended = WaitFor(
      [&] {
        // told() has to run first, since it fills outcome. A failed record ends the wait at once,
        // so its reason is reported instead of a timeout. A whole record is not enough: the file
        // must also be gone or reported as kept, and the link connected again, before the next
        // file may follow.
        if (!told()) return false;
        if (outcome.state != RecordOutcome::State::kWhole) return true;
        return (!fs::exists(delivered) || SaysKept(device_, delivered)) && LinkState(device_) == kLinkConnected;
      },
      options_.bound);
  if (!ended) {
    result.error = file.filename().string() + " did not become a record in time";
    return false;
  }
  if (outcome.state == RecordOutcome::State::kWhole) return true;
  result.error = file.filename().string() + ": " + outcome.why;
  if (!outcome.record.empty()) result.error += " (" + outcome.record + ")";
  return false;
}

RoadResult Road::Run() {
  RoadResult result;
  const std::vector<fs::path> files = PreparedFiles(options_.prepared);
  if (files.empty()) {
    result.error = "no prepared device output in " + options_.prepared.string();
    return result;
  }
  if (!HeldByAnsiPage(fs::absolute(options_.root))) {
    result.error = "the folder " + options_.root.string() + " has characters that code page " +
                   std::to_string(GetACP()) + " of the installation cannot hold";
    return result;
  }
  // Done before the sink exists, so leftovers of an earlier run are settled before new records are
  // written.
  CRecordSink::RecoverInterrupted(options_.root);
  if (FAILED(kelo::com::CreateInstance(kelo::devices_engine::CLSID_ComEngineDevices, engine_)) || !engine_) {
    result.error = "the devices engine cannot be created (is KELO_REGISTRY_DIR set?)";
    return result;
  }
  sink_ = MakeComObject<CRecordSink>(options_.root);
  // The sink is attached before any device exists, so it is already listening when the first
  // device is created and connected.
  if (!sink_->Advise(engine_.Get())) {
    result.error = "the devices engine has no events";
    return result;
  }
  if (!SetUpDevice(result)) return result;
  CComVariant list(list_.GetDispatch());
  created_ = SUCCEEDED(engine_->CreateDevices(list));
  connected_ = created_ && SUCCEEDED(engine_->ConnectDevices(list));
  if (!connected_) {
    result.error = "the demonstration device does not connect";
    return result;
  }
  for (const fs::path& file : files) {
    if (!Deliver(file, sink_->Outcomes().size(), result)) {
      // Called here and not left to the destructor, so that the devices are stopped and the sink
      // has released its records before the list of filed records is read.
      TakeDown();
      result.records = sink_->Filed();
      return result;
    }
  }
  TakeDown();
  result.records = sink_->Filed();
  result.ok = true;
  return result;
}

// Devices are disconnected before they are destroyed, and the sink is detached only afterwards, so
// it stays attached while they stop. When the destructor calls this again, engine_ is null and
// both flags are false, so the engine steps are skipped. sink_ is kept because Run still reads the
// filed records from it.
void Road::TakeDown() {
  if (engine_ && list_.IsValid()) {
    CComVariant list(list_.GetDispatch());
    if (connected_) engine_->DisconnectDevices(list);
    if (created_) engine_->DestroyDevices(list);
  }
  connected_ = created_ = false;
  if (sink_) {
    sink_->Unadvise();
    sink_->ReleaseRecords();
  }
  if (engine_) engine_->ShutDown();
  engine_ = nullptr;
  std::error_code error;
  // Comes last, when the engine no longer runs. The test leaves the folder alone if the road ended
  // before SetUpDevice chose its own. A failure to delete is ignored.
  if (!incoming_.empty()) fs::remove_all(options_.root / "Incoming", error);
}

}  // namespace

// The engine fills the new storage from three texts whose order matters: module class, model id,
// transport class. Only then is there a name to complete, so the property is opened without
// creating it. `error` is written on failure and must not be null.
CKeloStorage AddDemoDevice(IEngineDevices3* engine, const CKeloStorage& list, std::string* error) {
  CKeloStorage device = list.CreateStorage("Demo Generic");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CStringArray strings;
  const std::string module = kelo::com::GuidToString(CLSID_ComDeviceQuorvaneDemo);
  for (const char* text : {module.c_str(), kModelDemoGeneric, kelo::devices::kClsidFile}) strings.Add(text);
  CComVariant parameters;
  CComSafeArrayExt::FromStringArray(strings, &parameters);
  CComVariant target(device.GetDispatch());
  if (FAILED(engine->Construct(parameters, &target))) {
    *error = "the demonstration device cannot be constructed (is its module registered?)";
    return {};
  }
  const CKeloStorage information = InformationOf(device);
  const kelo::corelib::CKeloProperty name =
      information.GetProperty(CKeloStoreDeviceInformation::DEVICE_NAME, sofNoCreate);
  // No separator is added, because the model's prefix already ends in a blank.
  const CString completed = name.Build() + kDeviceNameCompletion;
  if (!name.SetValueString(completed.GetString(), false, true)) {
    *error = "the demonstration device cannot be named";
    return {};
  }
  information.CreateProperty(CKeloStoreDeviceInformation::ACTIVATED).SetValueULong(1, false, true);
  return device;
}

RoadResult RunDemonstration(const RoadOptions& options) {
  Road road(options);
  return road.Run();
}

// Opened for shared reading. A missing device or missing process data gives kUnreadable; every
// stage other than completed counts as cancelled.
RecordedCycle ReadRecordedCycle(const fs::path& record) {
  const std::u16string path = kelo::text::Utf8ToUtf16(record.string());
  kelo::store::CKeloStoreRecord file(CKeloStorage::OpenFile(path.c_str(), kelo::storage::smfMultiReader));
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> device = file.GetDevice();
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProcessData> data = device ? device->GetProcessData() : nullptr;
  if (!data) return RecordedCycle::kUnreadable;
  return format::Read(data->GetStorage(), format::process_data::kStage) == format::process_data::kStageCompleted
             ? RecordedCycle::kCompleted
             : RecordedCycle::kCancelled;
}

// The source tree folder is returned without a check; if it is missing too, Run ends with its
// message about no prepared output.
fs::path DefaultPreparedFolder() {
  const fs::path installed = fs::path(KELO_INSTALL_PREFIX) / "share/kelo/demo/quorvane_demo";
  std::error_code error;
  if (fs::is_directory(installed, error)) return installed;
  return fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo";
}

}  // namespace kelo::demo_road
