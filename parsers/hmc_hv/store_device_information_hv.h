// CStoreDeviceInformationHv: the device information of the HV records: the
// cycle counter (12) and the serial number (14) with their captions, and
// the date of the last calibration (4095).
#pragma once

#include <memory>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::hmc {

class CStoreDeviceInformationHv : public stream::CStoreDeviceInformationStream {
 public:
  static constexpr ULONG kLastCalibration = 4095;

  explicit CStoreDeviceInformationHv(const stream::StreamRecordSpec& spec) : CStoreDeviceInformationStream(spec) {}

  // The factory a stream record description names for the family's writer.
  static std::unique_ptr<CStoreDeviceInformation> Make(const stream::StreamRecordSpec& spec);

  bool HasCircuitId() const override { return true; }
  bool DescribeCircuitId(const CKeloProperty& property) const override;

  bool SetLastCalibration(const COleDateTime& date) const;
};

}  // namespace kelo::parsers::hmc
