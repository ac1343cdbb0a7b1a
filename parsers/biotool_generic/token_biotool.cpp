/*
 * Turns the bytes at the front of the stream buffer into one typed token. RecogniseRecord checks
 * start bytes, stated length, type and sum in that order, and only then builds the token. The
 * token constructors rely on this: they read fixed offsets without looking at the length. An empty
 * answer has two meanings, told apart by *need_more: wait for more bytes, or no record begins
 * here.
 */
#include "parsers/biotool_generic/token_biotool.h"

#include "parsers/biotool_generic/biotool_generic_family.h"

namespace kelo::parsers::biotool {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr unsigned kTimeOffset = 5;
constexpr unsigned kTypeOffset = 13;
// Indexed by the type byte, so the order has to match the cases in RecogniseRecord: 0 information,
// 1 program, 2 process.
constexpr unsigned kLengthOfType[] = {kInformationLength, kProgramLength, kProcessLength};

struct Text {
  unsigned offset;
  unsigned width;
};
constexpr Text kDeviceIdText{18, 12};
constexpr unsigned kDeviceKindOffset = 33;
constexpr Text kProgramText{19, 12};
constexpr unsigned kStatusOffset = 35;

// A reading: its sensor, where it sits, and whether it takes two bytes
// (high byte first) or one.
struct Reading {
  const char* key;
  unsigned offset;
  bool wide;
};
constexpr Reading kReadings[] = {
    {kSensor01, 22, true}, {kSensor02, 24, true}, {kSensor03, 26, false}, {kSensor06, 27, false},
    {kSensor05, 28, true}, {kSensor04, 30, false}, {kSensor09, 31, false}, {kSensor10, 32, false},
    {kSensor07, 33, false}, {kSensor08, 34, false},
};

// The text up to its first zero byte, blanks trimmed.
std::string TextAt(const BYTE* record, Text text) {
  const char* at = reinterpret_cast<const char*>(record + text.offset);
  unsigned n = 0;
  while (n < text.width && at[n] != '\0') ++n;
  return TrimmedText(std::string(at, n));
}

bool SumHolds(const BYTE* record, unsigned length) {
  BYTE sum = 0;
  // Starts behind the record head, which the sum does not cover, and stops before the sum byte
  // itself. The cast keeps the sum at 8 bits.
  for (unsigned i = kHeadLength; i + 1 < length; ++i) sum = static_cast<BYTE>(sum + record[i]);
  return sum == record[length - 1];
}

}  // namespace

CTokenBiotoolInformation::CTokenBiotoolInformation(const BYTE* record)
    : CTokenStream(kInformationLength),
      device_id_(TextAt(record, kDeviceIdText)),
      device_kind_(record[kDeviceKindOffset]) {}

CTokenBiotoolProgram::CTokenBiotoolProgram(const BYTE* record)
    : CTokenStream(kProgramLength), program_(TextAt(record, kProgramText)) {}

CTokenBiotoolProcess::CTokenBiotoolProcess(const BYTE* record)
    : CTokenStream(kProcessLength), status_(record[kStatusOffset]) {
  // The time is stored low byte first, unlike the wide readings: byte i is shifted up by 8 * i
  // bits.
  for (int i = 0; i < 8; ++i) time_ |= static_cast<ULONGLONG>(record[kTimeOffset + i]) << (8 * i);
  for (const Reading& reading : kReadings) {
    const BYTE* at = record + reading.offset;
    const ULONG value = reading.wide ? (static_cast<ULONG>(at[0]) << 8) | at[1] : at[0];
    MutableSamples().Set(reading.key, value);
  }
}

CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, bool* need_more) {
  if (length == 0 || data[0] != kHead0 || (length >= 2 && data[1] != kHead1)) return {};
  const unsigned stated = length >= 4 ? data[2] | (static_cast<unsigned>(data[3]) << 8) : 0;
  const bool known_length = stated == kInformationLength || stated == kProgramLength || stated == kProcessLength;
  // An impossible length is refused as soon as four bytes are there. Waiting for it instead could
  // hold up the stream for as many as 65535 bytes.
  if (length >= 4 && !known_length) return {};
  if (length <= kTypeOffset) {
    *need_more = true;
    return {};
  }
  const unsigned type = data[kTypeOffset];
  // The range test must come first, as it guards the table access.
  if (type >= std::size(kLengthOfType) || kLengthOfType[type] != stated) return {};
  if (length < stated) {
    *need_more = true;
    return {};
  }
  if (!SumHolds(data, stated)) return {};
  switch (type) {
    case 0: return MakeManagedAs<CToken, CTokenBiotoolInformation>(data);
    case 1: return MakeManagedAs<CToken, CTokenBiotoolProgram>(data);
    default: return MakeManagedAs<CToken, CTokenBiotoolProcess>(data);
  }
}

}  // namespace kelo::parsers::biotool
