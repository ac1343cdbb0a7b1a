// The fixture of a shell module's end-to-end runs: the devices engine as
// the system runs it (created from the registry, its modules, transports
// and parsers the build's own), driven by name as a late-bound client
// drives it over the fixture's device list, and the first new record it
// announces filed into a record file of the test's choosing.
//
// The record is written on the engine's thread: the fixture's lock guards
// it, and a test reads the file back only after CloseRecord.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/engine_interfaces.h"
#include "devices/framework/testing/test_sink.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::devices::shell::testing {

template <class TComDevice>
class EngineRunFixture : public ShellModuleFixture<TComDevice> {
 protected:
  // The engine's event interface and its new-record event, as its clients know them.
  static constexpr const char* kEngineDevicesEvents = "{6E5ED0BE-B524-4D6D-953D-FB0C0C82C5C1}";
  static constexpr DISPID kOnNewRecord = 1;

  void SetUp() override {
    ShellModuleFixture<TComDevice>::SetUp();
    ASSERT_EQ(kelo::com::CreateInstance(kelo::devices_engine::CLSID_ComEngineDevices, engine_), S_OK);
  }
  void TearDown() override {
    if (sink_) sink_->Unadvise();
    if (engine_) engine_->ShutDown();
    engine_ = nullptr;
  }

  // One of the engine's operations on the device list ("CreateDevices",
  // "ConnectDevices", ...), called by name.
  HRESULT Call(const char16_t* operation) {
    std::u16string name(operation);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    if (HRESULT hr = engine_->GetIDsOfNames(IID_NULL, names, 1, 0x0400, &id); FAILED(hr)) return hr;
    CComVariant list(this->list_.GetDispatch());
    DISPPARAMS params{&list, nullptr, 1, 0};
    return engine_->Invoke(id, IID_NULL, 0x0400, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }

  // The first new record is handed a record file at `path`; later ones
  // get none.
  void FileRecordsAt(const std::string& path) {
    std::optional<GUID> events = kelo::com::ParseGuid(std::string_view(kEngineDevicesEvents));
    ASSERT_TRUE(events);
    sink_ = MakeComObject<CTestSink>(*events, [this, path](DISPID id, DISPPARAMS* params) {
      if (id != kOnNewRecord || params->cArgs != 2 || filed_) return;
      std::lock_guard lock(mutex_);
      record_ = kelo::corelib::CKeloStorage::CreateFile(path.c_str(), kelo::storage::smfSingleWriter);
      record_.SetClass(kelo::store::CKeloStoreRecord::GetClassId());
      *params->rgvarg[1].ppdispVal = record_.GetDispatch();
      (*params->rgvarg[1].ppdispVal)->AddRef();
      filed_ = true;
    });
    ASSERT_NE(sink_->Advise(engine_.Get()), 0u);
  }
  bool Filed() const { return filed_; }

  // Lets go of the record file so that it can be opened for reading.
  void CloseRecord() {
    std::lock_guard lock(mutex_);
    record_ = kelo::corelib::CKeloStorage();
  }

  // The device copy of the record filed at `path`; invalid when the file
  // holds no record or no device.
  static kelo::corelib::CKeloStorage FiledDevice(const std::string& path) {
    kelo::store::CKeloStoreRecord file(kelo::corelib::CKeloStorage::OpenFile(path.c_str(), kelo::storage::smfMultiReader));
    if (!file.HasNode()) return kelo::corelib::CKeloStorage();
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> copy = file.GetDevice();
    return copy ? copy->GetStorage() : kelo::corelib::CKeloStorage();
  }

  CComPtr<kelo::engines::IEngine> engine_;

 private:
  CComPtr<CTestSink> sink_;
  std::mutex mutex_;
  kelo::corelib::CKeloStorage record_;  // guarded by mutex_; written on the engine's thread
  std::atomic<bool> filed_ = false;
};

}  // namespace kelo::devices::shell::testing
