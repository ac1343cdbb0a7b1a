#include "parsers/stream/store_device_information_sensor_module.h"

#include "record_format/field.h"

namespace kelo::parsers::stream {

using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::corelib::CKeloProperty;

namespace {

constexpr ULONG kDisplayDeviceRecordPrint = spdDevice | spdRecord | spdPrint;
constexpr ULONG kTypeDateTime = 0xA0000;

}  // namespace

std::unique_ptr<CStoreDeviceInformation> CStoreDeviceInformationSensorModule::Make(const StreamRecordSpec& spec) {
  return std::make_unique<CStoreDeviceInformationSensorModule>(spec);
}

const CStoreDeviceInformationSensorModule* CStoreDeviceInformationSensorModule::Of(CStoreDevice* device) {
  if (device == nullptr) return nullptr;
  return dynamic_cast<const CStoreDeviceInformationSensorModule*>(device->GetDeviceInformation());
}

bool CStoreDeviceInformationSensorModule::DescribeCircuitId(const CKeloProperty& property) const {
  property.SetName(StringId(kSensorModuleSerialNumberCaption));
  return CStoreDeviceInformation::DescribeCircuitId(property);
}

bool CStoreDeviceInformationSensorModule::SetLastCalibration(const COleDateTime& date) const {
  if (!IsValid() || date.GetStatus() != COleDateTime::valid) return false;
  return WriteField(kelo::record_format::DateField{kLastCalibration}, date, [](const CKeloProperty& property) {
    property.SetName(StringId(kSensorModuleLastCalibrationCaption));
    property.SetFormat(StringId(kSensorModuleLastCalibrationFormat));
    property.SetDisplay(kDisplayDeviceRecordPrint);
    property.SetControl(spcStatic);
    property.SetType(kTypeDateTime);
    return true;
  });
}

}  // namespace kelo::parsers::stream
