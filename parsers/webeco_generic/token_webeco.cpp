#include "parsers/webeco_generic/token_webeco.h"

#include <algorithm>

namespace kelo::parsers::webeco {

namespace {

constexpr unsigned kLengthAt = 2;
constexpr unsigned kTimeAt = 5;
constexpr unsigned kFlagCountAt = 13, kFlagsAt = 15, kFlagSize = 3, kMaxFlags = 5;
constexpr unsigned kRegisterCountAt = 30, kRegistersAt = 32, kRegisterSize = 6, kMaxRegisters = 10;
// Enough to read the length field.
constexpr unsigned kHeadSize = 4;

unsigned U16(const BYTE* bytes) { return bytes[0] | (static_cast<unsigned>(bytes[1]) << 8); }

ULONG BigEndian32(const BYTE* bytes) {
  return (static_cast<ULONG>(bytes[0]) << 24) | (static_cast<ULONG>(bytes[1]) << 16) |
         (static_cast<ULONG>(bytes[2]) << 8) | bytes[3];
}

}  // namespace

RecordCheck CheckRecord(const BYTE* data, unsigned length) {
  if (data == nullptr || length == 0) return RecordCheck::kIncomplete;
  if (data[0] != kMagicLow || (length > 1 && data[1] != kMagicHigh)) return RecordCheck::kInvalid;
  if (length < kHeadSize) return RecordCheck::kIncomplete;
  if (length < kWebecoRecordSize || length < U16(data + kLengthAt)) return RecordCheck::kIncomplete;
  return RecordCheck::kComplete;
}

unsigned NextMagic(const BYTE* data, unsigned length) {
  for (unsigned i = 1; i < length; ++i) {
    if (data[i] != kMagicLow) continue;
    if (i + 1 == length || data[i + 1] == kMagicHigh) return i;
  }
  return length;
}

CTokenWebecoData::CTokenWebecoData(const BYTE* record) : CTokenStream(kWebecoRecordSize) {
  for (unsigned b = 0; b < 4; ++b) time_counter_ |= static_cast<ULONG>(record[kTimeAt + b]) << (8 * b);
  const unsigned flags = std::min(U16(record + kFlagCountAt), kMaxFlags);
  for (unsigned i = 0; i < flags; ++i) {
    const BYTE* entry = record + kFlagsAt + i * kFlagSize;
    if (U16(entry) == kRunningFlag) running_ = entry[2];
  }
  const unsigned registers = std::min(U16(record + kRegisterCountAt), kMaxRegisters);
  for (unsigned i = 0; i < registers; ++i) {
    const BYTE* entry = record + kRegistersAt + i * kRegisterSize;
    const ULONG value = BigEndian32(entry + 2);
    switch (U16(entry)) {
      case kFirstValue: MutableSamples().Set(kWebecoSensor01, value); break;
      case kSecondValue: MutableSamples().Set(kWebecoSensor02, value); break;
      case kProgramRegister: program_ = value; break;
      default: break;
    }
  }
}

}  // namespace kelo::parsers::webeco
