/*
 * Recognises the packet at the head of a byte buffer by its fixed bytes and builds the token that
 * copies it. RecognisePacket walks the shape table in order, Agrees checks the bytes present so
 * far, and Make picks the token class once enough bytes have arrived. A data token sets its
 * samples while it is constructed, whereas an identification token derives its text and its answer
 * from the copied bytes on request.
 */
#include "parsers/wnh_generic/token_wnh.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "parsers/wnh_generic/wnh_generic_family.h"

namespace kelo::parsers::wnh {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr BYTE kCr = 0x0D;
constexpr BYTE kLf = 0x0A;
constexpr BYTE kNegative = 0x80;

// A packet's fixed bytes at their offsets.
struct Fixed {
  unsigned offset;
  BYTE value;
};

struct Shape {
  int kind;
  unsigned length;
  std::initializer_list<Fixed> fixed;
};

// Order matters for data and identification, whose fixed bytes lie at different offsets apart from
// the first 'C', so both can agree; with 22 bytes present, data wins.
const Shape kShapes[] = {
    {kKindAlarm, kAlarmLength, {{0, 'C'}, {3, 'A'}, {5, kCr}, {6, kLf}}},
    {kKindData, kDataLength, {{0, 'C'}, {5, 'C'}, {10, 'C'}, {15, 'C'}, {20, kCr}, {21, kLf}}},
    {kKindDeviceId, kDeviceIdLength, {{0, 'C'}, {2, 0x01}, {6, kCr}, {7, kLf}}},
    {kKindEnd, kEndLength, {{0, 'C'}, {3, 'E'}, {4, 'C'}, {5, kCr}, {6, kLf}}},
};

// Whether the buffered bytes agree with the shape as far as they go.
bool Agrees(const Shape& shape, const BYTE* data, unsigned length) {
  // Fixed bytes past the buffered length are skipped, so a lone 'C' agrees with all four shapes.
  for (const Fixed& fixed : shape.fixed) {
    if (fixed.offset < length && data[fixed.offset] != fixed.value) return false;
  }
  return true;
}

CTokenPtr Make(int kind, const BYTE* data) {
  switch (kind) {
    case kKindAlarm: return MakeManagedAs<CToken, CTokenWnHAlarm>(data);
    case kKindData: return MakeManagedAs<CToken, CTokenWnHData>(data);
    case kKindDeviceId: return MakeManagedAs<CToken, CTokenWnHDeviceId>(data);
    case kKindEnd: return MakeManagedAs<CToken, CTokenWnHEnd>(data);
    default: return {};
  }
}

}  // namespace

// Bytes 07 04 D2 from offset 3 give 2000 + 7 and 0x04D2, so "2007-1234".
std::string CTokenWnHDeviceId::GetText() const {
  const std::uint32_t year = 2000u + Bytes()[3];
  const std::uint32_t serial = U16At(4);
  char text[24];
  std::snprintf(text, sizeof(text), "%u-%u", static_cast<unsigned>(year), static_cast<unsigned>(serial));
  return text;
}

std::vector<BYTE> CTokenWnHDeviceId::Acknowledgement() const {
  std::vector<BYTE> answer = Bytes();
  answer[0] = static_cast<BYTE>(kAcknowledgement);
  return answer;
}

CTokenWnHData::CTokenWnHData(const BYTE* packet) : CTokenWnHPacket(packet, kDataLength) {
  // The packet holds reading 3 at offset 8, before reading 2 at 13.
  const std::pair<const char*, std::int32_t> readings[] = {
      {kSensor01, static_cast<std::int32_t>(U16At(3))},
      {kSensor02, static_cast<std::int32_t>(U16At(13))},
      {kSensor03, static_cast<std::int32_t>(U16At(8))},
      {kSensor04, GetReading4()},
  };
  // The cast keeps the bit pattern of a negative reading: -70 is set as 0xFFFFFFBA.
  for (const auto& [key, value] : readings) MutableSamples().Set(key, static_cast<ULONG>(value));
}

std::int32_t CTokenWnHData::GetReading4() const {
  const auto magnitude = static_cast<std::int32_t>(Bytes()[19]);
  return Bytes()[18] == kNegative ? -magnitude : magnitude;
}

CTokenPtr RecognisePacket(const BYTE* data, unsigned length, bool* need_more) {
  // An unfinished shape does not end the search, because a later, shorter one may be complete. The
  // flag is not cleared here, so it can be set even when a token is returned.
  for (const Shape& shape : kShapes) {
    if (!Agrees(shape, data, length)) continue;
    if (length >= shape.length) return Make(shape.kind, data);
    *need_more = true;
  }
  return {};
}

}  // namespace kelo::parsers::wnh
