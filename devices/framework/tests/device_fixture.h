// A device in a device list, built by the test module from its full model
// with the test transport, and a folder of its own for data and records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "record_format/section_table.h"
#include "devices/framework/testing/test_device.h"

// The names of a storage's children, in its order.
inline std::vector<std::string> ChildNames(const kelo::corelib::CKeloStorage& storage) {
  std::vector<std::string> names;
  kelo::corelib::CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    names.emplace_back(child.GetName().GetString());
  return names;
}

class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("devfw-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    list_ = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    ASSERT_TRUE(list_.SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Devices)));
    device_ = list_.CreateUniqueStorage();
    ASSERT_TRUE(device_.IsValid());
    object_ = MakeComObject<CComDeviceTest>();
    ASSERT_EQ(Construct(device_, {kModelFull, kTestTransportText}), S_OK);
  }
  void TearDown() override {
    object_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  HRESULT Construct(const kelo::corelib::CKeloStorage& target, std::initializer_list<const char*> texts) {
    CStringArray strings;
    for (const char* text : texts) strings.Add(text);
    CComVariant parameters;
    kelo::corelib::CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant storage(target.GetDispatch());
    return object_->Construct(parameters, &storage);
  }

  kelo::corelib::CKeloStorage Section(const kelo::corelib::CKeloStorage& parent, kelo::record_format::Section section) const {
    return parent.GetStorage(kelo::record_format::SectionClass(section));
  }
  kelo::corelib::CKeloStorage Information() const { return Section(device_, kelo::record_format::Section::Information); }
  kelo::corelib::CKeloStorage FileParameters() const {
    return device_.GetStorage(kelo::devices::kClassConnection).GetStorage("{103D8F09-5D36-425C-9001-01F7BB27A9D5}");
  }
  // The lines the transport reads; with a path the file is named there,
  // else the transport asks its host for the folder.
  void WriteData(const std::string& text, bool byPath) {
    std::string path = (dir_ / "data.txt").string();
    std::ofstream(path) << text;
    FileParameters().GetProperty(6).SetValueString(byPath ? path.c_str() : "", false, true);
  }
  ULONG Counter(ULONG id) const { return FileParameters().GetProperty(id, kelo::storage::sofNoCreate).GetValueULong(); }

  std::filesystem::path dir_;
  kelo::corelib::CKeloStorage list_;
  kelo::corelib::CKeloStorage device_;
  CComPtr<CComDeviceTest> object_;
};
