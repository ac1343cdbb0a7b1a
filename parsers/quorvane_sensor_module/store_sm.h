// The record writers of the sensor module beyond the stream framework's:
// the device information with the serial number's caption and the last
// calibration date, and the A0 value over the device's calculated-value
// entry, fed with every sample of the cycle.
#pragma once

#include <memory>

#include "platform/atl/coledatetime.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::sm {

class CStoreDeviceInformationSm : public stream::CStoreDeviceInformationStream {
 public:
  static constexpr ULONG kLastCalibration = 4095;

  explicit CStoreDeviceInformationSm(const stream::StreamRecordSpec& spec) : CStoreDeviceInformationStream(spec) {}

  // The factory a stream record description names for the family's writer.
  static std::unique_ptr<CStoreDeviceInformation> Make(const stream::StreamRecordSpec& spec);

  bool HasCircuitId() const override { return true; }
  bool DescribeCircuitId(const CKeloProperty& property) const override;

  bool SetLastCalibration(const COleDateTime& date) const;
};

// Binds the A0 writer once, when the record carries the device's entry; a
// record without it gets no value.
class CStoreCalculatedValuesSm : public CStoreCalculatedValuesExt {
 public:
  bool Init() override;

 private:
  bool bound_ = false;
  bool registered_ = false;
};

class CStoreDeviceSm : public stream::CStoreDeviceStream {
 public:
  CStoreDeviceSm();

  bool CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) override;
};

class CStoreRecordSm : public stream::CStoreRecordStream {
 public:
  CStoreRecordSm();

  bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) override;
};

}  // namespace kelo::parsers::sm
