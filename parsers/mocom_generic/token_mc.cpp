/*
 * Recognises a frame in received bytes and decodes its fixed text fields. RecogniseFrame checks
 * start, length, line end and check sum, and only bytes that pass become a token. The token copies
 * them first and then fills its samples from that copy, so it does not depend on the receive
 * buffer afterwards. Device id and cycle number are decoded from the copy on each call, the latter
 * by the layout the caller names.
 */
#include "parsers/mocom_generic/token_mc.h"

#include "parsers/mocom_generic/mocom_generic_family.h"

namespace kelo::parsers::mocom {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr unsigned kChecksumOffset = 97;
constexpr BYTE kChecksumXor = 0x0A;
constexpr unsigned kDeviceIdOffset = 1;
constexpr unsigned kDeviceIdLength = 8;
constexpr unsigned kCycleOffsetFutura = 9;
constexpr unsigned kCycleOffsetMillenium = 13;
constexpr unsigned kSensorOffset = 35;  // Sensor01; each next one 4 bytes on
constexpr unsigned kSensorCount = 5;
constexpr std::uint32_t kSignBit = 0x8000;
constexpr std::int32_t kSensor05Offset = 100;

constexpr const char* kSensorKeys[kSensorCount] = {kSensor01, kSensor02, kSensor03, kSensor04, kSensor05};

int DigitOf(BYTE c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

// Adds the 97 bytes before the check sum modulo 256, the start byte included. Either form is
// accepted: for a sum of 0x41 the frame may carry 0x41 or 0x4B.
bool ChecksumMatches(const BYTE* frame) {
  BYTE sum = 0;
  for (unsigned i = 0; i < kChecksumOffset; ++i) sum = static_cast<BYTE>(sum + frame[i]);
  const BYTE sent = frame[kChecksumOffset];
  return sent == sum || sent == static_cast<BYTE>(sum ^ kChecksumXor);
}

CTokenMcFrame::CTokenMcFrame(const BYTE* frame) : CTokenStream(kFrameLength), bytes_(frame, frame + kFrameLength) {
  for (unsigned n = 1; n <= kSensorCount; ++n) {
    MutableSamples().Set(kSensorKeys[n - 1], static_cast<ULONG>(GetSensor(n)));
  }
}

// One character that is no hex digit makes the whole field 0, which the caller cannot tell from a
// sent zero.
std::uint32_t CTokenMcFrame::Hex(unsigned offset, unsigned digits) const {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < digits; ++i) {
    const int digit = DigitOf(bytes_[offset + i]);
    if (digit < 0) return 0;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The low byte comes first: "0A01" reads as 0x0A01 and is swapped to 0x010A, which is 266.
std::uint32_t CTokenMcFrame::Word(unsigned offset) const {
  const std::uint32_t digits = Hex(offset, 4);
  return (digits >> 8) | ((digits & 0xFF) << 8);
}

std::string CTokenMcFrame::GetDeviceId() const {
  std::string id(bytes_.begin() + kDeviceIdOffset, bytes_.begin() + kDeviceIdOffset + kDeviceIdLength);
  while (!id.empty() && IsBlank(id.back())) id.pop_back();
  std::size_t first = 0;
  while (first < id.size() && IsBlank(id[first])) ++first;
  return id.substr(first);
}

std::uint32_t CTokenMcFrame::GetCycleNumber(Family family) const {
  return Word(family == Family::kFutura ? kCycleOffsetFutura : kCycleOffsetMillenium);
}

// Sensors count from 1 to 5, and the number is not checked.
std::int32_t CTokenMcFrame::GetSensor(unsigned n) const {
  const std::uint32_t word = Word(kSensorOffset + 4 * (n - 1));
  if (n < kSensorCount) return static_cast<std::int32_t>(word);
  // Sign and magnitude around an offset of 100; kept whole, so that the
  // largest readings do not wrap into negative ones.
  const auto magnitude = static_cast<std::int32_t>(word & ~kSignBit);
  // "0580" is the word 0x8005, so -5 + 100 gives 95; "0500" gives 105.
  return ((word & kSignBit) != 0 ? -magnitude : magnitude) + kSensor05Offset;
}

// An empty result means "wait" if need_more was set and "no frame here" otherwise. The flag is
// never cleared here, so the caller must do that before the call.
CTokenPtr RecogniseFrame(const BYTE* data, unsigned length, bool* need_more) {
  if (length == 0 || data[0] != static_cast<BYTE>(kFrameStart)) return {};
  if (length < kFrameLength) {
    *need_more = true;
    return {};
  }
  // Reading up to the last byte is allowed only after the length test above.
  if (data[kFrameLength - 1] != static_cast<BYTE>(kFrameEnd) || !ChecksumMatches(data)) return {};
  return MakeManagedAs<CToken, CTokenMcFrame>(data);
}

}  // namespace kelo::parsers::mocom
