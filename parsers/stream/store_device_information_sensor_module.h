// CStoreDeviceInformationSensorModule: the device information of the
// records of every device that carries the sensor module: the serial number
// (14) under its caption, and the date of the module's last calibration
// (4095). The captions and the date's format come by id from the string
// table of the parser module that links this writer; each module words
// them itself.
#pragma once

#include <memory>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::stream {

inline constexpr UINT kSensorModuleSerialNumberCaption = 1009;
inline constexpr UINT kSensorModuleLastCalibrationCaption = 1010;
inline constexpr UINT kSensorModuleLastCalibrationFormat = 1110;

class CStoreDeviceInformationSensorModule : public CStoreDeviceInformationStream {
 public:
  static constexpr ULONG kLastCalibration = 4095;

  explicit CStoreDeviceInformationSensorModule(const StreamRecordSpec& spec) : CStoreDeviceInformationStream(spec) {}

  // The factory a stream record description names for the family's writer.
  static std::unique_ptr<CStoreDeviceInformation> Make(const StreamRecordSpec& spec);

  // The writer of the device's information; none without a device or when
  // its writer is another's.
  static const CStoreDeviceInformationSensorModule* Of(CStoreDevice* device);

  bool HasCircuitId() const override { return true; }
  bool DescribeCircuitId(const kelo::corelib::CKeloProperty& property) const override;

  // False for an invalid date, which is never written.
  bool SetLastCalibration(const COleDateTime& date) const;
};

}  // namespace kelo::parsers::stream
