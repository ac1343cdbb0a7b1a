// The record writers of the sensor module beyond the stream framework's:
// the A0 value over the device's calculated-value entry, fed with every
// sample of the cycle.
#pragma once

#include <memory>

#include "parsers/framework/store_calculated_values.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::sm {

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
