// A Matachana history file read as the devices engine reads it: a device on
// the file transport whose parser section names the Matachana parser (the
// parser has no device module of its own), the file dropped into the
// device's folder, its cycle filed as a record file with what the golden
// record holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "devices/module_kit/testing/device_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/class_factory.h"
#include "record_format/field.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;

namespace {

using kelo::devices::CLSID_ComDeviceQuorvaneDemo;
using kelo::devices::IDevice3;
using kelo::parsers::CLSID_ComParserMatachanaEh;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace format = kelo::record_format;
namespace information = kelo::record_format::information;

// The demonstration module's model that names no parser of its own.
constexpr const char* kGenericModel = "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}";

// A new device of that model on the file transport, written by its module.
CKeloStorage FileDevice(const CKeloStorage& list) {
  CComPtr<IDevice3> module;
  if (FAILED(kelo::com::CreateInstance(CLSID_ComDeviceQuorvaneDemo, module)) || !module) return {};
  CKeloStorage device = list.CreateUniqueStorage();
  CStringArray strings;
  strings.Add(kGenericModel);
  strings.Add(kelo::devices::kClsidFile);
  CComVariant parameters;
  CComSafeArrayExt::FromStringArray(strings, &parameters);
  CComVariant target(device.GetDispatch());
  if (module->Construct(parameters, &target) != S_OK) return {};
  return device;
}

TEST(MatachanaRun, AHistoryFileDroppedIntoTheFolderIsFiledAsItsCycle) {
  CKeloStorage list = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list.SetClass(format::SectionClass(format::Section::Devices)));
  CKeloStorage device = FileDevice(list);
  ASSERT_TRUE(device.IsValid());
  ASSERT_TRUE(kelo::devices::kit::testing::UseParser(device, CLSID_ComParserMatachanaEh));

  kelo::parsers::testing::CTestFolder folder("kelo-matachana-run");
  const std::string history =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/matachana_eh/tests/fixtures/history_usual_order.txt");
  // A second file after it: once the transport has taken that one, it has
  // handed the parser the whole history file.
  const auto run = kelo::devices::kit::testing::RunWithFiles(CLSID_ComDeviceQuorvaneDemo, device, folder.Path(),
                                                             {{"4711.csv", history}, {"4712.csv", "\n"}}, 1);
  EXPECT_EQ(run.create, S_OK);
  EXPECT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_EQ(run.record_paths.size(), 1u);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_paths[0].c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const CKeloStorage info = copy->GetStorage().GetStorage(format::SectionClass(format::Section::Information));
  const CKeloStorage data = copy->GetStorage().GetStorage(format::SectionClass(format::Section::ProcessData));
  // As the golden record of the file has them.
  EXPECT_EQ(ULONG(format::Read(info, information::kCycleCounter)), 4711u);
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()),
            "Filter Sterilization (SIP)");
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kResult).GetString()), "Cycle end Successfully");
  EXPECT_EQ(ULONG(format::Read(data, format::process_data::kStage)), 1u) << "ended by the file's end";
  EXPECT_EQ(std::string(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%d.%m.%Y %H:%M:%S")
                            .GetString()),
            "12.01.2015 10:20:30");
  EXPECT_EQ(std::string(COleDateTime(format::Read(data, format::process_data::kEnd)).Format("%d.%m.%Y %H:%M:%S")
                            .GetString()),
            "12.01.2015 10:30:30");
}

}  // namespace
