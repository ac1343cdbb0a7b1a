// The record writers of the Zared packet stream beyond the stream
// framework's: the A0 value, computed from the device's own calculated
// value entry while the cycle runs, and the cycle that writes through them.
#pragma once

#include <memory>

#include "parsers/framework/store_calculated_values.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::zared {

// Binds the A0 writer once, when the record carries the device's entry.
class CStoreCalculatedValuesZaredPrf : public CStoreCalculatedValuesExt {
 public:
  bool Init() override;

 private:
  bool bound_ = false;
  bool registered_ = false;
};

class CStoreDeviceZaredPrf : public stream::CStoreDeviceStream {
 public:
  CStoreDeviceZaredPrf();

  bool CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) override;
};

class CStoreRecordZaredPrf : public stream::CStoreRecordStream {
 public:
  CStoreRecordZaredPrf();

  bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) override;
};

class CProcessZaredPrf : public stream::CProcessStream {
 public:
  explicit CProcessZaredPrf(CComParser* parser);

  bool CreateRecordWriter() override;
};

}  // namespace kelo::parsers::zared
