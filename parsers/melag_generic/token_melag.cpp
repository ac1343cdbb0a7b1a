/*
 * Recognises Melag packets at the head of a byte buffer and turns their bytes into readings, texts
 * and codes. A recogniser looks at length and leading bytes, and for text packets also searches
 * for the end mark; it does not test the check byte. That happens when a token is built from the
 * packet, and IsValid reports the result for the fixed-length kinds. A calibration token then
 * feeds SetSamples of a data token, which passes raw channel words through the virtual Calibrate,
 * so device curves and plain raw values are interchangeable there.
 */
#include "parsers/melag_generic/token_melag.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "parsers/melag_generic/melag_generic_family.h"
#include "parsers/melag_generic/module_text.h"
#include "parsers/melag_generic/parser_strings.h"

namespace kelo::parsers::melag {

namespace {

constexpr BYTE kSoh = 0x01;
constexpr BYTE kStx = 0x02;
constexpr BYTE kEtx = 0x03;
constexpr BYTE kEot = 0x04;

// The constants of the device's pressure curve (channels 1, 2, 4 and 7).
constexpr double kCurveBase = 25.6531;
// Just under the square of kCurveBase (about 658.0815), so a scaled value of 0 leaves the curve as
// roughly 0.006 and truncates to 0.
constexpr double kCurveLimit = 658.0813;
constexpr double kCurveScale = 131.2844 * 10;

constexpr unsigned kStageTextOffset = 43;
constexpr unsigned kStageTextLength = 20;

// Truncated toward zero; a value that is no number or lies beyond the
// integers is no reading and counts as 0.
LONG Truncated(double value) {
  // NaN and the infinities give 0, while finite values past either end are clamped to that end by
  // the next two tests. Both must come before the cast, which is undefined for a value LONG cannot
  // hold.
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  if (value <= static_cast<double>(std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(value);
}

float FloatAt(const BYTE* bytes) {
  // Built by shifts, so the host's byte order does not matter: 3F 80 00 00 becomes 1.0. The bits
  // are then copied, since reading them through a float pointer would break the aliasing rules.
  const std::uint32_t bits = (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
                             (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
  float value = 0;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

unsigned U16(const BYTE* bytes) { return (static_cast<unsigned>(bytes[0]) << 8) | bytes[1]; }

// Upper case in Windows-1252: the ASCII letters and the accented ones.
char Upper(char c) {
  // Plain char may be signed, which would make the accented letters negative and fail the range
  // tests below.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  // 0xF7 is the division sign, not a letter. 0xFF is left out because its capital does not lie
  // 0x20 lower; that place holds another letter.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  return c;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

// Where the first ETX EOT at `from` or later begins; 0 when there is none
// within the bound of a text packet.
unsigned EndOfText(const BYTE* data, unsigned length, unsigned from) {
  // The two end bytes must also fit within the bound, so the longest text packet accepted is
  // exactly kMaxTextPacketLength bytes. Returning 0 for "none" is unambiguous because the callers
  // start the search at 4 or 5.
  const unsigned last = length < kMaxTextPacketLength ? length : kMaxTextPacketLength;
  for (unsigned i = from; i + 1 < last; ++i) {
    if (data[i] == kEtx && data[i + 1] == kEot) return i;
  }
  return 0;
}

bool FixedPacket(const BYTE* data, unsigned length, bool* need_more, unsigned packet_length, const BYTE* head,
                 unsigned head_length) {
  // Length is tested before the head, so a short buffer asks for more even if its first bytes
  // belong to another packet. The flag is only ever set here, never cleared; the caller must start
  // it at false.
  if (length < packet_length) {
    *need_more = true;
    return false;
  }
  return std::memcmp(data, head, head_length) == 0;
}

// `shortest`: the bytes needed to tell; `first_end`: the earliest index of
// the ETX EOT.
bool TextPacket(const BYTE* data, unsigned length, bool* need_more, unsigned* packet_length, BYTE letter,
                unsigned shortest, unsigned first_end) {
  if (length < shortest) {
    *need_more = true;
    return false;
  }
  if (data[0] != kSoh || data[1] != letter) return false;
  const unsigned end = EndOfText(data, length, first_end);
  if (end == 0) {
    // Within the bound the end may still come; beyond it this is no packet.
    if (length < kMaxTextPacketLength) *need_more = true;
    return false;
  }
  *packet_length = end + 2;
  return true;
}

}  // namespace

bool ChecksumMatches(const BYTE* packet, unsigned length) {
  if (packet == nullptr || length < 3) return false;
  BYTE sum = 0;
  // The leading SOH stays out of the sum. For 01 51 10 00 07 the sum is 51 ^ 10 ^ 00 = 41, which
  // differs from 07, so the packet fails.
  for (unsigned i = 1; i + 1 < length; ++i) sum ^= packet[i];
  return sum == packet[length - 1];
}

// A failed check does not stop construction: the bytes are kept and only valid_ records it. A null
// packet leaves bytes_ empty, and U16At and U32At then answer 0.
CTokenMelagPacket::CTokenMelagPacket(const BYTE* packet, unsigned length, bool with_checksum)
    : CTokenMelag(length), bytes_(packet, packet + (packet != nullptr ? length : 0)),
      valid_(with_checksum && ChecksumMatches(packet, length)) {}

unsigned CTokenMelagPacket::U16At(unsigned offset) const {
  return offset + 2 <= bytes_.size() ? U16(bytes_.data() + offset) : 0;
}

ULONG CTokenMelagPacket::U32At(unsigned offset) const {
  return offset + 4 <= bytes_.size() ? (static_cast<ULONG>(U16At(offset)) << 16) | U16At(offset + 2) : 0;
}

LONG CTokenMelagCalibrationBase::Calibrate(unsigned channel, unsigned raw) const {
  switch (channel) {
    // Channel 6 is absent, so it reads 0 here, although CTokenMelagCalibration does scale it.
    case 1: case 2: case 3: case 4: case 5: case 7: return static_cast<LONG>(raw);
    default: return 0;
  }
}

CTokenMelagCalibration::CTokenMelagCalibration(const BYTE* packet)
    : CTokenMelagCalibrationBase(packet, kCalibrationLength) {
  // The fields lie back to back: nine floats from 2, eight words from 38, two tables of six points
  // from 54 and 78, nine presence bytes from 102 and the flag at 111. Array indexes are channel
  // numbers, so Calibrate never uses slot 0. This reads the packet directly, whatever the check
  // said.
  for (unsigned c = 0; c < scale_.size(); ++c) scale_[c] = FloatAt(packet + 2 + 4 * c);
  for (unsigned c = 0; c < offset_.size(); ++c) offset_[c] = U16(packet + 38 + 2 * c);
  for (unsigned k = 0; k < 6; ++k) {
    table3_[k] = {U16(packet + 54 + 4 * k), U16(packet + 56 + 4 * k)};
    table5_[k] = {U16(packet + 78 + 4 * k), U16(packet + 80 + 4 * k)};
  }
  for (unsigned c = 0; c < present_.size(); ++c) present_[c] = packet[102 + c] != 0;
  channel1_as_2_ = packet[111] != 0;
}

// Piecewise linear between neighbouring points; a raw value at or below the first x, or above the
// last, keeps the scaled value. With points x 200, y 100 and x 400, y 300, raw 250 gives 100 + 50
// * 200 / 200 = 150.
double CTokenMelagCalibration::Interpolated(const Table& table, unsigned raw, double scaled) {
  double answer = scaled;
  for (unsigned k = 0; k + 1 < table.size(); ++k) {
    const Point& low = table[k];
    const Point& high = table[k + 1];
    // An x of 0 ends a table that has fewer than six points.
    if (high.x == 0) break;
    // Passing this test implies high.x > low.x, so the division cannot be by zero. The casts to
    // double keep a falling y from wrapping as unsigned.
    if (low.x < raw && raw <= high.x) {
      answer = static_cast<double>(low.y) + (static_cast<double>(raw) - low.x) *
                                                (static_cast<double>(high.y) - low.y) /
                                                (static_cast<double>(high.x) - low.x);
    }
  }
  return answer;
}

LONG CTokenMelagCalibration::Calibrate(unsigned channel, unsigned raw) const {
  if (channel < 1 || channel > 7) return 0;
  // Must precede the presence test and scaling, so that channel 1 takes channel 2's presence,
  // offset and scale.
  if (channel1_as_2_ && channel == 1) channel = 2;
  if (!present_[channel]) return 0;
  const double v = (static_cast<double>(offset_[channel]) + raw) * scale_[channel];
  switch (channel) {
    case 3: return Truncated(Interpolated(table3_, raw, v));
    case 5: return Truncated(Interpolated(table5_, raw, v));
    case 6: return Truncated(v);
    default: {
      // Above the curve's limit the root has no value: the reading stays at
      // the curve's top rather than becoming no number.
      const double below_limit = kCurveLimit - v;
      // Channels 1, 2, 4 and 7. The result grows with v up to kCurveBase * kCurveScale, which
      // truncates to 33678.
      return Truncated((kCurveBase - std::sqrt(below_limit > 0 ? below_limit : 0)) * kCurveScale);
    }
  }
}

std::string CTokenMelagData::GetProgramName() const {
  // The low four bits hold the program number; the high four are the flags that GetProgramFlags
  // returns.
  const unsigned number = Bytes()[84] & 0x0F;
  switch (number) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 8:
      return ModuleText(kIdsProgramFirst + number);
    default: return ModuleText(kIdsProgramOther, number);
  }
}

int CTokenMelagData::GetStageCode() const {
  const char* text = reinterpret_cast<const char*>(Bytes().data() + kStageTextOffset);
  // The field need not be NUL-terminated, so the scan stops after 20 bytes at the latest.
  std::string stage(text, strnlen(text, kStageTextLength));
  while (!stage.empty() && IsBlank(stage.back())) stage.pop_back();
  std::size_t first = 0;
  while (first < stage.size() && IsBlank(stage[first])) ++first;
  stage.erase(0, first);
  for (char& c : stage) c = Upper(c);
  struct Stage {
    const char* text;
    int code;
  };
  // Matched whole, so entries must be trimmed, upper case and in Windows-1252. The escape \xD6
  // ends at the M only because M is no hex digit; a following A to F would be absorbed into it.
  static constexpr Stage kStages[] = {
      {"START", 3}, {"VORVAKUUM", 4}, {"1.FRAKTIONIERUNG", 5}, {"2.FRAKTIONIERUNG", 6}, {"3.FRAKTIONIERUNG", 7},
      {"4.FRAKTIONIERUNG", 8}, {"5.FRAKTIONIERUNG", 9}, {"DRUCKAUFBAU", 10}, {"STERIL. BEGINN", 11},
      {"STERILISIEREN", 11}, {"STERIL. ENDE", 12}, {"DRUCKABLASS", 13}, {"STR\xD6MUNGS-TROCKNEN", 14},
      {"STR\xD6MUNG", 14}, {"VAKUUM-TROCKNEN", 15}, {"ENDE", 16},
  };
  for (const Stage& known : kStages) {
    if (stage == known.text) return known.code;
  }
  return -1;
}

void CTokenMelagData::SetSamples(const CTokenMelagCalibrationBase& calibration) {
  struct Sample {
    const char* key;
    unsigned channel;
    unsigned offset;
  };
  // The raw word of channel c lies at 2 + 2 * c, for example 16 for channel 7. Keys do not follow
  // channel order: kSensor03 takes channel 7 and kSensor04 channel 3.
  static constexpr Sample kSamples[] = {{kSensor01, 1, 4}, {kSensor02, 2, 6}, {kSensor03, 7, 16}, {kSensor04, 3, 8}};
  for (const Sample& sample : kSamples) {
    // A negative reading wraps when cast to ULONG.
    MutableSamples().Set(sample.key, static_cast<ULONG>(calibration.Calibrate(sample.channel, U16At(sample.offset))));
  }
}

std::string CTokenMelagDeviceId::GetText() const {
  char text[16];
  // Padded to five digits, so 42 becomes "00042"; the largest word, 65535, also has five.
  std::snprintf(text, sizeof(text), "%05u", U16At(4));
  return text;
}

std::string CTokenMelagManufacturingYear::GetText() const { return std::to_string(U16At(4)); }

CTokenMelagProtocol::CTokenMelagProtocol(const BYTE* packet, unsigned length)
    : CTokenMelagPacket(packet, length, false) {
  std::string text;
  // Header of four bytes, then the text up to the ETX EOT that ends it.
  for (unsigned i = 4; i + 2 < length; ++i) {
    if (packet[i] != kStx && packet[i] != kEtx) text.push_back(static_cast<char>(packet[i]));
  }
  SetText(std::move(text));
}

bool IsMelagDataPacket(const BYTE* data, unsigned length, bool* need_more) {
  static constexpr BYTE kHead[] = {kSoh, 'A'};
  return FixedPacket(data, length, need_more, kDataLength, kHead, sizeof(kHead));
}

bool IsMelagCycleCounterPacket(const BYTE* data, unsigned length, bool* need_more) {
  static constexpr BYTE kHead[] = {kSoh, 'G'};
  return FixedPacket(data, length, need_more, kCycleCounterLength, kHead, sizeof(kHead));
}

bool IsMelagProtocolPacket(const BYTE* data, unsigned length, bool* need_more, unsigned* packet_length) {
  // The end mark may follow the four-byte header at once, which gives an empty protocol of six
  // bytes.
  return TextPacket(data, length, need_more, packet_length, 'O', 4, 4);
}

bool IsMelagCalibrationPacket(const BYTE* data, unsigned length, bool* need_more) {
  static constexpr BYTE kHead[] = {kSoh, 'B'};
  return FixedPacket(data, length, need_more, kCalibrationLength, kHead, sizeof(kHead));
}

bool IsMelagDeviceIdPacket(const BYTE* data, unsigned length, bool* need_more) {
  // Device id and manufacturing year share letter and length; the third byte alone tells them
  // apart.
  static constexpr BYTE kHead[] = {kSoh, 'Q', 0x11};
  return FixedPacket(data, length, need_more, kIdentityLength, kHead, sizeof(kHead));
}

bool IsMelagManufacturingYearPacket(const BYTE* data, unsigned length, bool* need_more) {
  static constexpr BYTE kHead[] = {kSoh, 'Q', 0x10};
  return FixedPacket(data, length, need_more, kIdentityLength, kHead, sizeof(kHead));
}

bool IsMelagStringTablePacket(const BYTE* data, unsigned length, bool* need_more, unsigned* packet_length) {
  return TextPacket(data, length, need_more, packet_length, 'Y', 5, 5);
}

}  // namespace kelo::parsers::melag
