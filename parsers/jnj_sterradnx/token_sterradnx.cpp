/*
 * Sizes records from their first bytes, then decodes one record copied into its token. The
 * constructor settles validity once and, for a sound measurement, stores its samples at the same
 * time. Number, Time, Text and GetSampleTime decode from the copied bytes on each call, so the
 * caller's buffer need not outlive construction.
 */
#include "parsers/jnj_sterradnx/token_sterradnx.h"

#include <algorithm>
#include <string_view>

#include "platform/text/code_page.h"
#include "parsers/jnj_sterradnx/jnj_sterradnx_family.h"

namespace kelo::parsers::sterradnx {

namespace {

constexpr std::string_view kKnownClasses = "DHINOPSTW";
constexpr unsigned kBarCodeRecord = 6;
// 33 bytes hold at most 10 characters: (33 - 12) / 2 = 10. A 14-character code makes 40 bytes and
// is cut.
constexpr unsigned kLongBarCodeAbove = 33;
constexpr std::size_t kLongBarCodeCharacters = 10;

// Where each sensor's sample lies in a measurement of type 1 and type 2
// (0: the type has none).
struct SampleSlot {
  const char* key;
  unsigned full;
  unsigned reduced;
};

// Type 2 has one more number before its time, which moves the sensors 4 bytes on; lacking
// Sensor09, it has Sensor07 at 52 again.
constexpr SampleSlot kSlots[] = {
    {kNxSensor01, 20, 24}, {kNxSensor02, 24, 28}, {kNxSensor03, 28, 32}, {kNxSensor04, 32, 36},
    {kNxSensor08, 36, 40}, {kNxSensor05, 40, 44}, {kNxSensor06, 44, 48}, {kNxSensor09, 48, 0},
    {kNxSensor07, 52, 52},
};

// Read as signed, so 0x80000000 and above count as negative and give no time, as 0 does.
std::optional<std::time_t> TimeOf(std::uint32_t raw) {
  const auto seconds = static_cast<std::int32_t>(raw);
  if (seconds <= 0) return std::nullopt;
  return static_cast<std::time_t>(seconds);
}

}  // namespace

unsigned RecordLength(const unsigned char* record) {
  const unsigned count = record[4] | (static_cast<unsigned>(record[5]) << 8);
  return record[0] == 'P' && record[1] == 5 ? kRecordHeaderLength + 3 * count : kRecordHeaderLength + count;
}

bool IsKnownRecordClass(char record_class) {
  return record_class != '\0' && kKnownClasses.find(record_class) != std::string_view::npos;
}

CTokenSterradNxData::CTokenSterradNxData(const unsigned char* record, unsigned length)
    : CTokenStream(length), bytes_(record, record + length) {
  // The length is tested first because GetClass and GetType index the bytes unchecked.
  valid_ = length >= kRecordHeaderLength && IsKnownRecordClass(GetClass());
  if (valid_ && GetClass() == kMeasurementClass) {
    valid_ = (GetType() == 1 || GetType() == 2) && length >= kMeasurementLength;
    if (valid_) ReadSamples();
  }
}

// Checks no bounds: callers must know that offset + 4 bytes exist. The casts keep a high byte of
// 0x80 or more from shifting into an int's sign.
std::uint32_t CTokenSterradNxData::U32At(unsigned offset) const {
  return bytes_[offset] | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
}

std::optional<std::uint32_t> CTokenSterradNxData::Number() const {
  if (bytes_.size() < kRecordHeaderLength + 4) return std::nullopt;
  return U32At(kRecordHeaderLength);
}

std::optional<std::time_t> CTokenSterradNxData::Time() const {
  const std::optional<std::uint32_t> raw = Number();
  return raw ? TimeOf(*raw) : std::nullopt;
}

// Needs at least the 12 head bytes, or the unsigned subtraction wraps. An odd last byte is
// ignored.
std::string CTokenSterradNxData::Text() const {
  const std::size_t characters = (bytes_.size() - kRecordHeaderLength) / 2;
  std::u16string text(characters, u'\0');
  for (std::size_t i = 0; i < characters; ++i) {
    const std::size_t at = kRecordHeaderLength + 2 * i;
    text[i] = static_cast<char16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  if (GetClass() == 'S' && GetType() == kBarCodeRecord && bytes_.size() > kLongBarCodeAbove) {
    text.resize(std::min(text.size(), kLongBarCodeCharacters));
  }
  // A text that stops early ends at its first zero.
  text.resize(std::min(text.size(), text.find(u'\0')));
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
  return kelo::text::FromUtf16(text);
}

std::optional<std::time_t> CTokenSterradNxData::GetSampleTime() const {
  return TimeOf(U32At(IsReducedMeasurement() ? 20 : 16));
}

void CTokenSterradNxData::ReadSamples() {
  const bool reduced = IsReducedMeasurement();
  for (const SampleSlot& slot : kSlots) {
    const unsigned offset = reduced ? slot.reduced : slot.full;
    // Negative readings keep their bit pattern: -5 is stored as 0xFFFFFFFB.
    if (offset != 0) MutableSamples().Set(slot.key, U32At(offset));
  }
}

}  // namespace kelo::parsers::sterradnx
