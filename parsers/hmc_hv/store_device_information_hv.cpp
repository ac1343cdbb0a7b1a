/*
 * Describes and writes the HV additions to the device information, taking captions and formats
 * from the module's string table.
 */
#include "parsers/hmc_hv/store_device_information_hv.h"

#include "record_format/field.h"
#include "parsers/hmc_hv/parser_strings.h"

namespace kelo::parsers::hmc {

namespace {

constexpr ULONG kDisplayDeviceRecordPrint = spdDevice | spdRecord | spdPrint;
constexpr ULONG kTypeDateTime = 0xA0000;

}  // namespace

// Has the plain function form a record description can hold, and hands ownership to the caller.
std::unique_ptr<CStoreDeviceInformation> CStoreDeviceInformationHv::Make(const stream::StreamRecordSpec& spec) {
  return std::make_unique<CStoreDeviceInformationHv>(spec);
}

// The caption is set first; the base class then completes the description and decides the result.
bool CStoreDeviceInformationHv::DescribeCircuitId(const CKeloProperty& property) const {
  property.SetName(StringId(kCaptionSerialNumber));
  return CStoreDeviceInformation::DescribeCircuitId(property);
}

// Returns false without writing when the store is not valid. The callback describes the property
// as a static, dated field shown for device, record and print.
bool CStoreDeviceInformationHv::SetLastCalibration(const COleDateTime& date) const {
  if (!IsValid()) return false;
  return WriteField(kelo::record_format::DateField{kLastCalibration}, date, [](const CKeloProperty& property) {
    property.SetName(StringId(kCaptionLastCalibration));
    property.SetFormat(StringId(kFormatLastCalibration));
    property.SetDisplay(kDisplayDeviceRecordPrint);
    property.SetControl(spcStatic);
    property.SetType(kTypeDateTime);
    return true;
  });
}

}  // namespace kelo::parsers::hmc
