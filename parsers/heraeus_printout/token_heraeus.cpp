/*
 * Turns the front of a byte buffer into a token. RecogniseRecord checks the head and then the
 * length, so only a complete record reaches the constructor, which reads at fixed offsets without
 * checks of its own.
 */
#include "parsers/heraeus_printout/token_heraeus.h"

#include <algorithm>

namespace kelo::parsers::heraeus {

using kelo::corelib::MakeManagedAs;

namespace {

// The head as the protocol writes it: 0xFEED and the length 23, both
// little-endian.
constexpr BYTE kHead[] = {0xED, 0xFE, kRecordLength, 0x00};

constexpr unsigned kUpTimeOffset = 6;
constexpr unsigned kActualOffset = 15;
constexpr unsigned kSetOffset = 17;
constexpr unsigned kThirdOffset = 22;

// The result is never negative: 0xFF 0xFF gives 65535.
LONG BigEndian16(const BYTE* at) { return static_cast<LONG>((static_cast<unsigned>(at[0]) << 8) | at[1]); }

}  // namespace

CTokenHeraeusData::CTokenHeraeusData(const BYTE* record) : CTokenStream(kRecordLength) {
  // The cast to 64 bits comes before the shift, since the upper four bytes move by 32 bits or
  // more.
  for (unsigned i = 0; i < 8; ++i) up_time_ |= static_cast<std::uint64_t>(record[kUpTimeOffset + i]) << (8 * i);
  set_temperature_ = BigEndian16(record + kSetOffset);
  MutableSamples().Set(kSensor01, static_cast<ULONG>(BigEndian16(record + kActualOffset)));
  MutableSamples().Set(kSensor02, static_cast<ULONG>(set_temperature_));
  MutableSamples().Set(kSensor03, static_cast<ULONG>(record[kThirdOffset]));
}

CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, bool* need_more) {
  // Compares what has arrived, four bytes at most: a lone 0xED asks for more, 0xED 0x00 is turned
  // down at once.
  const unsigned compared = std::min<unsigned>(length, sizeof(kHead));
  if (!std::equal(data, data + compared, kHead)) return {};
  if (length < kRecordLength) {
    *need_more = true;
    return {};
  }
  return MakeManagedAs<CToken, CTokenHeraeusData>(data);
}

}  // namespace kelo::parsers::heraeus
