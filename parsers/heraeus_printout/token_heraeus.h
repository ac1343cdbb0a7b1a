// The record of the Heraeus protocol: 23 bytes, head 0xFEED (little-endian),
// length 23 (16 bits), model byte, version 1, the up-time of the first read
// in hundredths of a second (64 bits, little-endian), then the answer bytes
// of the five reads. The oven's own values are big-endian.
#pragma once

#include <cstdint>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::heraeus {

inline constexpr const char* kSensor01 = "{013D8000-78C5-4072-8792-F1635052F1F9}";  // actual temperature
inline constexpr const char* kSensor02 = "{013D8001-78C5-4072-8792-F1635052F1F9}";  // set temperature
inline constexpr const char* kSensor03 = "{013D8002-78C5-4072-8792-F1635052F1F9}";  // third value (fan speed)

inline constexpr unsigned kRecordLength = 23;
inline constexpr int kKindData = 1;

class CTokenHeraeusData : public CTokenStream {
 public:
  // `record` holds kRecordLength bytes; sets the three values as samples.
  explicit CTokenHeraeusData(const BYTE* record);
  int GetKind() const override { return kKindData; }
  // Hundredths of a second since the protocol started.
  std::uint64_t GetUpTime() const { return up_time_; }
  LONG GetSetTemperature() const { return set_temperature_; }

 private:
  std::uint64_t up_time_ = 0;
  LONG set_temperature_ = 0;
};

// The token of the record that begins the buffer; none with *need_more set
// while the buffer is the beginning of a record.
CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, bool* need_more);

}  // namespace kelo::parsers::heraeus
