#include "devices/framework/testing/test_device.h"

#include "record_format/section_table.h"
#include "devices/framework/device_strings.h"
#include "devices/framework/store_manager_device.h"

using kelo::corelib::CKeloStorage;

using kelo::devices::CreateDeviceModel;

using kelo::devices::DeviceModelEntry;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

namespace {

constexpr kelo::com::StringEntry kStrings[] = {{100, u"Test device"}};
KELO_DEVICE_STRING_TABLE(kStrings);
KELO_DEVICE_STORE_MANAGER();

const DeviceModelEntry kModels[] = {
    {kModelMinimal, &CreateDeviceModel<CTestModelMinimal>, 0},
    {"", &CreateDeviceModel<CTestModelMinimal>, 0},  // skipped: no id
    {kModelHidden, &CreateDeviceModel<CTestModelHidden>, DeviceModelEntry::kHidden},
    {kModelFull, &CreateDeviceModel<CTestModelFull>, 0},
    {nullptr, nullptr, 0},
    {kModelHidden, &CreateDeviceModel<CTestModelHidden>, 0},  // behind the end
};

}  // namespace

HRESULT CTestModelFull::WriteEvaluations(const CKeloStorage& storage) {
  CKeloStorage section =
      kelo::devices::CreateSection(storage, SectionName(Section::Evaluations), SectionClass(Section::Evaluations));
  const char* kKeys[] = {kelo::devices::kClsidChannelSaturatedSteam, kelo::devices::kClsidChannelSensor};
  int index = 1;
  for (const char* key : kKeys) {
    CString name;
    name.Format("Evaluation%02d", index++);
    CKeloStorage entry = kelo::devices::CreateSection(section, name, SectionClass(Section::Evaluation));
    entry.CreateProperty(4).SetValueString(key, false, true);
    entry.CreateProperty(4096).SetValueULong(0, false, true);
  }
  return S_OK;
}

std::span<const DeviceModelEntry> CComDeviceTest::GetModelTable() { return kModels; }
