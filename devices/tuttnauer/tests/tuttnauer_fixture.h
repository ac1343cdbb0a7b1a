// A device list in memory and the Tuttnauer module's class, created in the
// test program itself; transports and parsers come from the build.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/storage_client/kelo_enumerator.h"
#include "corelib/storage_client/kelo_storage.h"
#include "corelib/variants/com_safe_array_ext.h"
#include "devices/tuttnauer/com_device_tuttnauer_generic.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"

class TuttnauerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = CKeloStorage::CreateTemporary(smfSingleWriter);
    ASSERT_TRUE(list_.SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Devices)));
    object_ = MakeComObject<CComDeviceTuttnauerGeneric>();
  }

  // A device of that model written by the module (with the transport when given).
  CKeloStorage Construct(const char* model, const char* transport = nullptr) {
    CKeloStorage device = list_.CreateUniqueStorage();
    CStringArray strings;
    strings.Add(model);
    if (transport != nullptr) strings.Add(transport);
    CComVariant parameters;
    CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target(device.GetDispatch());
    EXPECT_EQ(object_->Construct(parameters, &target), S_OK) << model;
    return device;
  }

  static CKeloStorage Section(const CKeloStorage& parent, kelo::record_format::Section section) {
    return parent.GetStorage(kelo::record_format::SectionClass(section));
  }

  CKeloStorage list_;
  CComPtr<CComDeviceTuttnauerGeneric> object_;
};
