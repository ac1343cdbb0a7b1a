// A device list in memory and the Zared module's class, created in the test
// program itself; the serial and file transports come from the build.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_ids.h"
#include "record_format/section_table.h"
#include "devices/zared/com_device_zared_generic.h"
#include "devices/zared/device_zared.h"
#include "store/kelo_store_device.h"

// Gives the names in the order of enumeration, which ends at the first invalid child; callers that
// need a fixed order sort them.
inline std::vector<std::string> ChildNames(const kelo::corelib::CKeloStorage& storage) {
  std::vector<std::string> names;
  kelo::corelib::CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    names.emplace_back(child.GetName().GetString());
  return names;
}

class ZaredFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    // If this fails, googletest skips the test body, so no test runs with object_ still null.
    ASSERT_TRUE(list_.SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Devices)));
    object_ = MakeComObject<kelo::devices::zared::CComDeviceZaredGeneric>();
  }

  // A device of that model, written by the module with the given transport.
  kelo::corelib::CKeloStorage Construct(const char* model, const char* transport) {
    kelo::corelib::CKeloStorage device = list_.CreateUniqueStorage();
    CStringArray strings;
    // The order counts: the model's id goes first, the transport's class id second.
    strings.Add(model);
    strings.Add(transport);
    CComVariant parameters;
    kelo::corelib::CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target(device.GetDispatch());
    // Not fatal, so the storage is returned even after a failure and the caller's own checks still
    // run.
    EXPECT_EQ(object_->Construct(parameters, &target), S_OK) << model;
    return device;
  }

  // A device written by the model object alone, without transports.
  kelo::corelib::CKeloStorage Written(kelo::devices::CDeviceBase& model) {
    kelo::corelib::CKeloStorage storage = list_.CreateUniqueStorage();
    // Construct is not involved here, so the class is set by hand before the model writes.
    storage.SetClass(kelo::store::CKeloStoreDevice::GetClassId());
    EXPECT_EQ(model.InitStorage(storage, nullptr), S_OK);
    return storage;
  }

  // Inside a test this function hides the type of the same name, but a name before :: ignores
  // functions, so Section(device, Section::Display) still compiles.
  static kelo::corelib::CKeloStorage Section(const kelo::corelib::CKeloStorage& parent, kelo::record_format::Section section) {
    return parent.GetStorage(kelo::record_format::SectionClass(section));
  }
  // An absent property is not created; the caller can test the result with IsValid.
  static kelo::corelib::CKeloProperty Existing(const kelo::corelib::CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, kelo::storage::sofNoCreate); }

  // Holds the devices of one test. Declared before object_, it is destroyed after the module
  // object is released.
  kelo::corelib::CKeloStorage list_;
  CComPtr<kelo::devices::zared::CComDeviceZaredGeneric> object_;
};
