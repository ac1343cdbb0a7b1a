/*
 * Turns the bytes at the front of a stream buffer into status or message tokens. RecogniseRecord
 * checks the magic, type and stated length before it builds a token, and the constructors rely on
 * that, as they check nothing themselves. An empty result with need_more set asks for more bytes;
 * without it, no record starts here.
 */
#include "parsers/sirona_generic/token_sirona.h"

#include <algorithm>

namespace kelo::parsers::sirona {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr unsigned kKindCountedInBytes = 2;

std::string TextOf(const BYTE* record, unsigned length, BYTE type) {
  // A type 3 record needs at least kTextOffset + 1 bytes, or the unsigned subtraction in reserve
  // would wrap; SmallestRecordOf sets that minimum.
  const unsigned end = type == kTypeLineMessage ? length - 1 : length;
  std::string text;
  text.reserve(end - kTextOffset);
  for (unsigned i = kTextOffset; i < end; ++i) {
    const char c = static_cast<char>(record[i]);
    // A NUL would end the text line early: the bytes after it are kept.
    if (c == '\0') continue;
    if (type == kTypeTextMessage && c == '\n') text.push_back('\r');
    text.push_back(c);
  }
  return text;
}

}  // namespace

CTokenSironaStatus::CTokenSironaStatus(const BYTE* record) : CTokenStream(kStatusLength) {
  std::copy(record, record + kStatusLength, bytes_.begin());
  MutableSamples().Set(kSensor01, GetReading1());
  MutableSamples().Set(kSensor02, GetReading2());
}

std::uint64_t CTokenSironaStatus::GetTime() const {
  std::uint64_t time = 0;
  // The lowest byte comes first, so the loop starts at the highest, byte 12.
  for (int i = 7; i >= 0; --i) time = (time << 8) | bytes_[5 + i];
  return time;
}

std::uint32_t CTokenSironaStatus::GetSerialNumber() const {
  if (GetDeviceKind() == kKindCountedInBytes) return (bytes_[33] << 16) | (bytes_[32] << 8) | bytes_[31];
  // Two decimal digits per byte, lowest pair first: 56, 34, 12 gives 123456.
  return bytes_[33] * 10000u + bytes_[32] * 100u + bytes_[31];
}

CTokenSironaMessage::CTokenSironaMessage(const BYTE* record, unsigned length, BYTE type)
    : CTokenStream(length), type_(type) {
  SetText(TextOf(record, length, type));
}

unsigned SmallestRecordOf(BYTE type) {
  if (type <= kLastStatusType) return kStatusLength;
  if (type == kTypeLineMessage) return kTextOffset + 1;
  if (type == kTypeTextMessage) return kTextOffset;
  // Zero marks an unknown type, which RecogniseRecord refuses.
  return 0;
}

CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, bool* need_more) {
  // A lone first magic byte passes, so that a magic split between two reads is waited for.
  if (length == 0 || data[0] != kMagicFirst || (length > 1 && data[1] != kMagicSecond)) return {};
  if (length < kHeadLength) {
    *need_more = true;
    return {};
  }
  const unsigned stated = data[2] | (static_cast<unsigned>(data[3]) << 8);
  const BYTE type = data[4];
  const unsigned smallest = SmallestRecordOf(type);
  // A status record of another length is none the protocol modules write;
  // a length below the type's smallest would consume nothing or read
  // beyond the record.
  if (smallest == 0 || stated < smallest || (type <= kLastStatusType && stated != kStatusLength)) return {};
  if (length < stated) {
    *need_more = true;
    return {};
  }
  if (type <= kLastStatusType) return MakeManagedAs<CToken, CTokenSironaStatus>(data);
  return MakeManagedAs<CToken, CTokenSironaMessage>(data, stated, type);
}

}  // namespace kelo::parsers::sirona
