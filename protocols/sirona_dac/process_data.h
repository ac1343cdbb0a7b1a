// Records of the address-table DAC protocols: the process-data image that a
// pass over the table fills, and a raw message over received bytes.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/sirona_dac/dac_record.h"

namespace kelo::sirona_dac {

class CProcessData : public kelo::corelib::CManagedObject {
 public:
  ~CProcessData() override = default;
  // The record with the given up-time stamp (hundredths of a second) into
  // result; false without result.
  virtual bool Write(VARIANT* result, ULONGLONG stamp) = 0;

  BYTE* Image() { return image_; }
  void Clear();

 protected:
  BYTE image_[dac_record::kProcessDataLength] = {};
};

class CProcessData2000 : public CProcessData {
 public:
  bool Write(VARIANT* result, ULONGLONG stamp) override;
};

// Refers to received bytes; they must outlive the Write.
class CProcessDataMessage : public CProcessData {
 public:
  CProcessDataMessage(const BYTE* start, ULONG length) : start_(start), length_(length) {}
  // False also without bytes.
  bool Write(VARIANT* result, ULONGLONG stamp) override;

 private:
  const BYTE* start_;
  ULONG length_;
};

}  // namespace kelo::sirona_dac
