// A record file built through the stores, committed, reopened from disk
// and read back by meaning; the record, device, information and process
// data stores on their own, and records of unsound content.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/com/guid_text.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_report.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_user_defined.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spfGdpr;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::storage::sptEnum;
using kelo::storage::spuClearing;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr char kDeviceGuid[] = "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}";
constexpr char kFolderGuid[] = "{F0E1D2C3-B4A5-4697-8879-6A5B4C3D2E1F}";
constexpr ULONG kUserFieldDisplay = spdDevice | spdRecord | spdPrint;

const COleDateTime kStart(2024, 3, 5, 7, 30, 0);
const COleDateTime kEnd(2024, 3, 5, 8, 45, 10);
const COleDateTime kReleased(2024, 3, 5, 9, 0, 0);

// The properties the device framework and the parser create before the
// stores fill them.
void MakeProperties(const CKeloStorage& node, std::initializer_list<ULONG> ids) {
  for (ULONG id : ids) node.CreateProperty(id).SetName("Value");
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A device description as the list of configured devices holds it.
CKeloStorage MakeDevice(const CKeloStorage& parent) {
  CKeloStorage node = parent.CreateStorage(CKeloStoreDevice::GetStorageName());
  node.SetClass(CKeloStoreDevice::GetClassId());
  MakeProperties(node, {4, 5, 6});
  CKeloStoreDevice device(node);
  GUID folder{};
  EXPECT_TRUE(SUCCEEDED(CLSIDFromString(CComBSTR(kFolderGuid), &folder)));
  EXPECT_TRUE(device.SetDeviceGuid(kDeviceGuid, false));
  EXPECT_TRUE(device.SetFolderGuid(folder, false));
  EXPECT_TRUE(device.SetValue6(42, false));

  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device.GetDeviceInformation(true, false);
  EXPECT_TRUE(information);
  CKeloStorage info = information->GetStorage();
  const std::pair<ULONG, LPCSTR> texts[] = {{4, "Washer 1"}, {5, "Maker"}, {6, "WD 100"}, {10, "SN-0042"},
                                             {12, "1234"},     {16, "old"}};
  for (const auto& [id, text] : texts) info.CreateProperty(id).SetValueString(text, false, true);
  info.CreateProperty(8).SetValueULong(0, false, true);
  info.CreateProperty(13).SetValueULong(1, false, true);
  EXPECT_TRUE(information->SetState(CKeloStoreDeviceInformation::STATE_RECORDING, false));
  EXPECT_TRUE(information->SetDeviceMessage("program A", false));

  CKeloStore base(node);
  CKeloStorage process = base.OpenChildStorage(CKeloStoreProcessData::GetClassId(),
                                               CKeloStoreProcessData::GetStorageName(), true, false);
  process.CreateProperty(4).SetValueDate(kStart, false, true);
  process.CreateProperty(5).SetValueDate(kEnd, false, true);
  CKeloProperty stage = process.CreateProperty(7);
  stage.SetType(sptEnum);
  stage.SetFormat("Prewash\nWash\nDry");
  stage.SetValueULong(1, false, true);
  CKeloProperty charge = process.CreateProperty(8);
  charge.SetFlags(spfGdpr);
  process.CreateProperty(9).SetValueString("Instruments 93", false, true);
  EXPECT_TRUE(device.GetProcessData()->SetChargeNumber("C-0815", false));

  CManagedObjectPtr<CKeloStoreUserFields> fields = device.GetUserFields(true, false);
  EXPECT_TRUE(fields);
  EXPECT_TRUE(fields->AddField("Operator", "Smith", kUserFieldDisplay, true, false, false).IsValid());

  CManagedObjectPtr<CKeloStoreOutput> output = device.GetOutput(true, false);
  EXPECT_TRUE(output);
  EXPECT_TRUE(output->GetHardcopy(true, false));
  EXPECT_TRUE(output->GetLabelPrint(true, false));
  output->GetHardcopy(false, false)->SetOption(CKeloStoreOutputOptions::COLOUR, false);
  return node;
}

class RecordFileTest : public StoreTest {};

TEST_F(RecordFileTest, ARecordWrittenThroughTheStoresReadsBackFromDisk) {
  const std::string path = TempPath("cycle.vrf");
  CKeloStorage devices = NewMemoryRoot();
  CKeloStorage deviceNode = MakeDevice(devices);
  {
    CKeloStoreFile file;
    ASSERT_TRUE(file.Open(path.c_str(), smfSingleWriter, true));
    ASSERT_TRUE(file.GetStorage().SetClass(CKeloStoreRecord::GetClassId()));
    CKeloStoreRecord record(file.GetStorage());
    ASSERT_TRUE(record.AddCopyOf(deviceNode, true));
    ASSERT_TRUE(record.GetStorage().RenameStorage("Device", "Washer 1"));

    CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
    ASSERT_TRUE(device);
    CManagedObjectPtr<CKeloStoreClearing> clearing = device->GetClearing(true, false);
    ASSERT_TRUE(clearing);
    ASSERT_TRUE(clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD));
    MakeProperties(clearing->GetStorage(), {4, 5});
    EXPECT_TRUE(clearing->SetRating(1, false));
    EXPECT_TRUE(clearing->SetPassed(1, false));
    EXPECT_TRUE(clearing->SetReleasedBy("Jones", false));
    EXPECT_TRUE(clearing->SetReleasedAt(kReleased, false));
    CManagedObjectPtr<CKeloStoreUserFields> fields = device->GetUserFields(false, false);
    ASSERT_TRUE(fields);
    CStringArray trays;
    trays.Add("Tray A");
    trays.Add("Tray B");
    EXPECT_TRUE(fields->AddChoiceField("Tray", trays, kUserFieldDisplay, false, true, false).IsValid());
    ASSERT_TRUE(device->GetOutput(false, false)->GetPdf(true, false));
    ASSERT_TRUE(record.Commit());
  }

  const std::string committed = FileBytes(path);
  {
    CKeloStoreFile file;
    ASSERT_TRUE(file.Open(path.c_str(), smfSingleReader, false));
    CKeloStoreRecord record(file.GetStorage());
    EXPECT_TRUE(CKeloStoreRecord::IsKindOf(record.GetStorage()));
    CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
    ASSERT_TRUE(device) << "found by class under another name";
    EXPECT_EQ(device->GetName(), "Washer 1");
    EXPECT_EQ(device->GetDeviceGuid(), kDeviceGuid);
    EXPECT_EQ(device->GetFolderGuid(), kFolderGuid);
    EXPECT_EQ(device->GetValue6(), 42u);

    CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
    ASSERT_TRUE(information);
    EXPECT_EQ(information->GetDeviceName(), "Washer 1");
    EXPECT_EQ(information->GetCompany(), "Maker");
    EXPECT_EQ(information->GetType(), "WD 100");
    EXPECT_EQ(information->GetDeviceId(), "SN-0042");
    EXPECT_EQ(information->GetCycleCounter(), "1234");
    EXPECT_EQ(information->GetDeviceMessage(), "program A");
    EXPECT_TRUE(information->IsRecording());
    EXPECT_TRUE(information->IsActivated());

    CManagedObjectPtr<CKeloStoreProcessData> process = device->GetProcessData();
    ASSERT_TRUE(process);
    EXPECT_EQ(process->GetStartDateTime(), kStart);
    EXPECT_EQ(process->GetEndDateTime(), kEnd);
    EXPECT_EQ(process->GetStage(), "Wash");
    EXPECT_EQ(process->GetStageFormat(), "Prewash\nWash\nDry");
    EXPECT_EQ(process->GetChargeNumber(), "C-0815");
    EXPECT_EQ(process->GetProperty(8).GetFlags(), ULONG{spfGdpr | spfReadOnly});
    EXPECT_EQ(process->GetProgramName(), "Instruments 93");

    CManagedObjectPtr<CKeloStoreClearing> clearing = device->GetClearing(false, false);
    ASSERT_TRUE(clearing);
    EXPECT_EQ(clearing->GetRating(), 1u);
    EXPECT_EQ(clearing->GetPassed(), 1u);
    EXPECT_EQ(clearing->GetPropertyText(CKeloStoreClearing::RELEASED_BY), "Jones");
    EXPECT_EQ(clearing->GetPropertyDate(CKeloStoreClearing::RELEASED_AT), kReleased);
    EXPECT_TRUE(clearing->IsReleased());

    CManagedObjectPtr<CKeloStoreUserFields> fields = device->GetUserFields(false, false);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->FindFieldByName("Operator").Build(), "Smith");
    EXPECT_EQ(fields->FindFieldByName("Operator").GetUi(), ULONG{spuRequired});
    EXPECT_EQ(fields->FindFieldByName("Tray").Build(), "Tray A");
    EXPECT_EQ(fields->FindFieldByName("Tray").GetUi(), ULONG{spuClearing});

    CManagedObjectPtr<CKeloStoreOutput> output = device->GetOutput(false, false);
    ASSERT_TRUE(output);
    CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> hardcopy = output->GetHardcopy(false, false);
    ASSERT_TRUE(hardcopy);
    EXPECT_TRUE(hardcopy->GetOption(CKeloStoreOutputOptions::CHART));
    EXPECT_FALSE(hardcopy->GetOption(CKeloStoreOutputOptions::COLOUR));
    ASSERT_TRUE(output->GetPdf(false, false));
    EXPECT_TRUE(output->GetPdf(false, false)->GetOption(CKeloStoreOutputOptions::INFORMATION));
    EXPECT_TRUE(output->GetLabelPrint(false, false)->GetLabels());

    EXPECT_FALSE(device->GetReport()) << "absent sections answer empty";
    EXPECT_FALSE(device->GetRoutineTest(false, false));
    EXPECT_FALSE(record.GetSignatory(false, false));
  }
  EXPECT_EQ(FileBytes(path), committed) << "reading writes nothing";
}

TEST_F(RecordFileTest, TheDeviceCopyIsFoundByClassOnlyAndNeverCreated) {
  CKeloStoreRecord record(root_);
  root_.CreateStorage("Device").SetClass(SectionClass(Section::Devices));
  EXPECT_FALSE(record.GetDevice());
  EXPECT_EQ(root_.GetChildCount(), 1u);
  EXPECT_FALSE(CKeloStoreRecord().GetDevice());
  root_.CreateStorage("Elsewhere").SetClass(CKeloStoreDevice::GetClassId());
  ASSERT_TRUE(record.GetDevice());
  EXPECT_EQ(record.GetDevice()->GetName(), "Elsewhere");
}

TEST_F(RecordFileTest, ProcessDataDatesAreCachedUntilRefreshed) {
  CKeloStoreDevice device(root_);
  EXPECT_FALSE(device.GetProcessData());
  EXPECT_EQ(root_.GetChildCount(), 0u) << "never created";
  CKeloStorage node = root_.CreateStorage("Data");
  node.SetClass(CKeloStoreProcessData::GetClassId());
  CManagedObjectPtr<CKeloStoreProcessData> process = device.GetProcessData();
  ASSERT_TRUE(process);
  EXPECT_EQ(process->GetStartDateTime().GetStatus(), COleDateTime::null);
  node.CreateProperty(4).SetValueDate(kStart, false, true);
  EXPECT_EQ(process->GetStartDateTime().GetStatus(), COleDateTime::null) << "cached";
  EXPECT_EQ(process->GetStartDateTime(true), kStart);
  EXPECT_EQ(CKeloStoreProcessData(node).GetStartDateTime(), kStart) << "a new store reads again";
  node.CreateProperty(5);
  EXPECT_EQ(process->GetEndDateTime().GetStatus(), COleDateTime::null) << "a property without a value";

  EXPECT_FALSE(process->SetChargeNumber("C-1", false)) << "no property 8";
  node.CreateProperty(8).SetFlags(spfVolatile);
  EXPECT_FALSE(process->SetChargeNumber(nullptr, false));
  EXPECT_TRUE(process->SetChargeNumber("C-1", false));
  EXPECT_TRUE(process->SetChargeNumber("C-2", false)) << "the stores force";
  EXPECT_EQ(process->GetChargeNumber(), "C-2");
  EXPECT_EQ(process->GetProperty(8).GetFlags(), ULONG{spfVolatile | spfReadOnly});
}

TEST_F(RecordFileTest, DeviceStateAndFolderGuid) {
  CKeloStorage node = root_.CreateStorage("Info");
  node.CreateProperty(8);
  CKeloStoreDeviceInformation information(node);
  for (ULONG state = 0; state <= 7; ++state) {
    ASSERT_TRUE(information.SetState(state, false));
    EXPECT_EQ(information.IsRecording(), state == 5) << state;
  }

  MakeProperties(root_, {5});
  CKeloStoreDevice device(root_);
  GUID guid{};
  EXPECT_FALSE(device.GetFolderGuid(guid));
  const GUID folder = {0x0a1b2c3d, 0x4e5f, 0x4061, {0x82, 0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9}};
  ASSERT_TRUE(device.SetFolderGuid(folder, false));
  EXPECT_EQ(device.GetFolderGuid(), "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}");
  ASSERT_TRUE(device.GetFolderGuid(guid));
  EXPECT_EQ(guid, folder);
  ASSERT_TRUE(device.NewFolderGuid(false));
  EXPECT_EQ(device.GetFolderGuid().GetLength(), 38);
  EXPECT_NE(device.GetFolderGuid(), "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}");
  EXPECT_FALSE(device.SetDeviceGuid("{X}", false)) << "no property 4";
  EXPECT_FALSE(device.SetFolderGuid(nullptr, false));
}

TEST_F(RecordFileTest, UnsoundContentReadsAsFarAsItIsSound) {
  // A device copy whose sections carry wrong classes and values of the
  // wrong types, under the names of the real sections.
  root_.SetClass(CKeloStoreRecord::GetClassId());
  CKeloStorage node = root_.CreateStorage("Device");
  node.SetClass(CKeloStoreDevice::GetClassId());
  node.CreateProperty(6).SetValueString("not a number", false, true);
  node.CreateProperty(5).SetValueString("no GUID", false, true);
  for (LPCSTR name : {"0000.Information", "2000.Clearing", "3000.Output", "1000.UserDefined"}) {
    node.CreateStorage(name).SetClass("{01234567-89AB-CDEF-0123-456789ABCDEF}");
  }
  CKeloStorage info = node.CreateStorage("Info");
  info.SetClass(CKeloStoreDeviceInformation::GetClassId());
  info.CreateProperty(8).SetValueDate(kStart, false, true);
  info.CreateProperty(4).SetValueULong(7, false, true);
  CKeloStorage process = node.CreateStorage("Process");
  process.SetClass(CKeloStoreProcessData::GetClassId());
  process.CreateProperty(4).SetValueString("yesterday-ish", false, true);
  process.CreateProperty(5).SetValueULong(3, false, true);
  const ULONG children = node.GetChildCount();

  CKeloStoreRecord record(root_);
  CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
  ASSERT_TRUE(device);
  EXPECT_EQ(device->GetValue6(), 0u);
  GUID guid{};
  EXPECT_FALSE(device->GetFolderGuid(guid));
  EXPECT_FALSE(device->GetClearing(false, false));
  EXPECT_FALSE(device->GetOutput(false, false));
  EXPECT_FALSE(device->GetUserFields(false, false));
  EXPECT_FALSE(device->GetClearing(true, false)) << "a foreign section under the name is not taken over";
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->GetDeviceName(), "7");
  EXPECT_FALSE(information->IsRecording());
  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetStartDateTime().GetStatus(), COleDateTime::null);
  EXPECT_TRUE(data->GetChargeNumber().IsEmpty());
  EXPECT_EQ(node.GetChildCount(), children) << "nothing was added";
}

}  // namespace
}  // namespace kelo::store::test
