// The devices engine in a registry of the test's own, with the framework's
// test device module, transport and parser, and a device list of devices
// built by that module.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_ids.h"
#include "record_format/section_table.h"
#include "devices/framework/testing/test_device.h"
#include "devices/framework/testing/test_sink.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "platform/stg/testing/stream_stub.h"

namespace fs = std::filesystem;

// Sets up a scratch folder and a registry inside it once for the whole program. The fixtures place
// their own folders below dir, so this has to run before any of them.
class OwnRegistry : public ::testing::Environment {
 public:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/kelo_engine_devices_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir = pattern;
    // Set before the first command, because child processes inherit it: the registration tool and
    // the engine then use the same registry.
    setenv("KELO_REGISTRY_DIR", (dir / "registry").c_str(), 1);
    // The tool and the modules are expected next to the test program, whatever the working
    // directory is.
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* module : {"storage_generic.so", "engine_devices.so", "engine_devices_test_module.so",
                               "device_framework_test_transport.so", "device_framework_test_parser.so"}) {
      std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
      // std::system gives a wait status and not the exit code. A tool ended by a signal fails the
      // check too.
      int status = std::system(command.c_str());
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  static inline fs::path dir;
};

// Returns copies of the names, so a caller may remove storages while going through them. An empty
// storage gives an empty vector.
inline std::vector<std::string> ChildNames(const kelo::corelib::CKeloStorage& storage) {
  std::vector<std::string> names;
  kelo::corelib::CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    names.emplace_back(child.GetName().GetString());
  return names;
}

// A message window: keeps every text written to it.
class CMessages : public ComObject<kelo::stg::testing::CStreamStub> {
 public:
  std::string written;
  // cb counts bytes, so the text needs no ending zero. done may be null.
  HRESULT Write(const void* pv, ULONG cb, ULONG* done) override {
    written.append(static_cast<const char*>(pv), cb);
    if (done) *done = cb;
    return S_OK;
  }
};

// Hands over the storage's own dispatch pointer, so what the engine changes shows up in the
// caller's storage.
inline CComVariant AsVariant(const kelo::corelib::CKeloStorage& storage) { return CComVariant(storage.GetDispatch()); }

inline std::string TestModuleText() { return kelo::com::GuidToString(CLSID_DeviceTest); }

// Gives each test a new engine, an empty device list and a folder. The helpers reach straight into
// the device storages, so a test can check the engine's work without asking the engine.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts through the whole program, giving case-1, case-2 and so on, so files of two tests
    // never meet.
    static int counter = 0;
    dir_ = OwnRegistry::dir / ("case-" + std::to_string(++counter));
    fs::create_directories(dir_);
    ASSERT_EQ(kelo::com::CreateInstance(kelo::devices_engine::CLSID_ComEngineDevices, engine_), S_OK);
    list_ = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    ASSERT_TRUE(list_.SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Devices)));
  }
  void TearDown() override {
    // googletest calls TearDown even when SetUp stopped early, so the engine may be missing here.
    if (engine_) engine_->ShutDown();
    engine_ = nullptr;
  }

  // A device of the test module's full model in the list, activated when
  // asked, with its own key.
  kelo::corelib::CKeloStorage AddDevice(const char* name, bool activated = true, const char* key = nullptr) {
    kelo::corelib::CKeloStorage device = list_.CreateStorage(name);
    // EXPECT and not ASSERT, because fatal assertions need a function that returns void.
    EXPECT_TRUE(device.SetClass(kelo::store::CKeloStoreDevice::GetClassId()));
    CStringArray strings;
    for (const std::string& text : {TestModuleText(), std::string(kModelFull), std::string(kTestTransportText)})
      strings.Add(text.c_str());
    CComVariant parameters;
    kelo::corelib::CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target = AsVariant(device);
    EXPECT_EQ(engine_->Construct(parameters, &target), S_OK);
    // AddDevice("A") gets "key-A"; a key passed in lets two devices share one. The temporary
    // string lasts until the call is over.
    kelo::store::CKeloStoreDevice(device).SetFolderGuid(key ? key : (std::string("key-") + name).c_str(), false);
    Information(device).CreateProperty(kelo::store::CKeloStoreDeviceInformation::ACTIVATED).SetValueULong(activated ? 1 : 0, false, true);
    return device;
  }
  static kelo::corelib::CKeloStorage Information(const kelo::corelib::CKeloStorage& device) {
    return device.GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Information));
  }
  // Property 6 here is the path the transport reads, and the start and stop counters lie here too.
  static kelo::corelib::CKeloStorage FileParameters(const kelo::corelib::CKeloStorage& device) {
    return device.GetStorage(kelo::devices::kClassConnection).GetStorage("{103D8F09-5D36-425C-9001-01F7BB27A9D5}");
  }
  static ULONG Counter(const kelo::corelib::CKeloStorage& device, ULONG id) {
    return FileParameters(device).GetProperty(id, kelo::storage::sofNoCreate).GetValueULong();
  }
  // Returned as a variant, so that a status never written stays apart from the value 0.
  static CComVariant LinkStatus(const kelo::corelib::CKeloStorage& device) {
    CComVariant value(Information(device).GetProperty(kelo::store::CKeloStoreDeviceInformation::STATE, kelo::storage::sofNoCreate).GetValue());
    return value;
  }
  // The lines the device's transport reads.
  void WriteData(const kelo::corelib::CKeloStorage& device, const std::string& text) {
    const std::string path = (dir_ / (device.GetName().GetString() + std::string(".txt"))).string();
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the device gets the path.
    std::ofstream(path) << text;
    FileParameters(device).GetProperty(6).SetValueString(path.c_str(), false, true);
  }

  fs::path dir_;
  CComPtr<kelo::devices_engine::IEngineDevices3> engine_;
  kelo::corelib::CKeloStorage list_;
};
