// The layout of another maker's documentation file: a fixed header with
// labelled text rows (stored bitwise complemented), a channel table and a
// block of 16-bit samples, all little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelo::filesystem::vario {

inline constexpr std::size_t kHeaderSize = 7360;

inline constexpr std::size_t kSampleCountOffset = 8;  // u32: sample rows
inline constexpr std::size_t kMagicOffset = 12;       // "vsfi" and a zero byte
inline constexpr char kMagic[] = "vsfi";
inline constexpr std::size_t kFormatOffset = 20;  // u32
inline constexpr std::uint32_t kFormatNumber = 30102;
inline constexpr std::size_t kIntervalOffset = 68;      // u32: seconds between rows
inline constexpr std::size_t kChannelCountOffset = 72;  // u16

// A table of labelled rows: a name field followed by a value field.
struct RowTable {
  std::size_t offset;
  std::size_t rows;
  std::size_t field;  // bytes of the name, and again of the value
};
inline constexpr RowTable kFirstRows = {78, 20, 50};
inline constexpr RowTable kSecondRows = {2078, 20, 128};

inline constexpr std::size_t kClockFieldSize = 9;
inline constexpr std::size_t kStartTimeOffset = 7200;
inline constexpr std::size_t kEndTimeOffset = 7209;
inline constexpr std::size_t kDateOffset = 7218;

// The channel table follows the header, stored plainly.
inline constexpr std::size_t kChannelEntrySize = 232;
inline constexpr std::size_t kChannelNameSize = 224;
inline constexpr std::size_t kChannelKindOffset = 224;    // u16
inline constexpr std::size_t kChannelColourOffset = 228;  // u32, 0x00BBGGRR

enum ChannelKind : std::uint16_t {
  kKindPressure = 0,
  kKindTemperature = 1,
  kKindPressureToo = 2,
};

// Then one row per sample time, one signed 16-bit sample per channel.
inline constexpr std::size_t kStoredSampleSize = 2;

// Two-digit years of the date field: below the pivot they lie in this
// century, from it on in the last one.
inline constexpr int kTwoDigitYearPivot = 70;

}  // namespace kelo::filesystem::vario
