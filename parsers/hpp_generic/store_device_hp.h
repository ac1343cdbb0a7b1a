// The record writers of the H+P stream beyond the stream framework's: the
// F0 value of the record's calculated values, kept up to date from every
// sample while the cycle runs. The sensor module's identity (serial number
// and last calibration) is written by the stream parsers' writer of every
// device that carries the module.
#pragma once

#include <memory>

#include "parsers/framework/store_calculated_values.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::hpp {

// Binds the F0 writer over the entry "CalculatedValue01" that the device
// module puts into the device sections a record copies; nothing is
// created, so a device without the entry gets no value.
class CStoreCalculatedValuesHpl : public CStoreCalculatedValuesExt {
 public:
  bool Init() override;

 private:
  bool bound_ = false;
  bool registered_ = false;
};

class CStoreDeviceHp : public stream::CStoreDeviceStream {
 public:
  CStoreDeviceHp();

  bool CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) override;
};

class CStoreRecordHp : public stream::CStoreRecordStream {
 public:
  CStoreRecordHp();

  bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) override;
};

}  // namespace kelo::parsers::hpp
