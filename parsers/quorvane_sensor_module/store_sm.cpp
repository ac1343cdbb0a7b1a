#include "parsers/quorvane_sensor_module/store_sm.h"

#include "record_format/field.h"
#include "parsers/quorvane_sensor_module/parser_strings.h"
#include "parsers/quorvane_sensor_module/states_sm.h"
#include "parsers/zero_value/store_calculated_value_zero.h"

namespace kelo::parsers::sm {

namespace {

constexpr ULONG kDisplayDeviceRecordPrint = spdDevice | spdRecord | spdPrint;
constexpr ULONG kTypeDateTime = 0xA0000;

}  // namespace

std::unique_ptr<CStoreDeviceInformation> CStoreDeviceInformationSm::Make(const stream::StreamRecordSpec& spec) {
  return std::make_unique<CStoreDeviceInformationSm>(spec);
}

bool CStoreDeviceInformationSm::DescribeCircuitId(const CKeloProperty& property) const {
  property.SetName(StringId(kCaptionSerialNumber));
  return CStoreDeviceInformation::DescribeCircuitId(property);
}

bool CStoreDeviceInformationSm::SetLastCalibration(const COleDateTime& date) const {
  if (!IsValid() || date.GetStatus() != COleDateTime::valid) return false;
  return WriteField(kelo::record_format::DateField{kLastCalibration}, date, [](const CKeloProperty& property) {
    property.SetName(StringId(kCaptionLastCalibration));
    property.SetFormat(StringId(kFormatLastCalibration));
    property.SetDisplay(kDisplayDeviceRecordPrint);
    property.SetControl(spcStatic);
    property.SetType(kTypeDateTime);
    return true;
  });
}

// The device writer asks again on every use; the entry is looked for once.
bool CStoreCalculatedValuesSm::Init() {
  if (!IsValid()) return false;
  if (!bound_) {
    bound_ = true;
    registered_ = RegisterZeroValueA(*this);
  }
  return registered_;
}

CStoreDeviceSm::CStoreDeviceSm() : CStoreDeviceStream(SmRecordSpec()) {}

bool CStoreDeviceSm::CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) {
  if (!holder) holder = std::make_unique<CStoreCalculatedValuesSm>();
  return static_cast<bool>(holder);
}

CStoreRecordSm::CStoreRecordSm() : CStoreRecordStream(SmRecordSpec()) {}

bool CStoreRecordSm::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<CStoreDeviceSm>();
  return static_cast<bool>(holder);
}

}  // namespace kelo::parsers::sm
