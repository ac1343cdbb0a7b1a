// Fixed values and little-endian field access of the compound file format.
#pragma once

#include <cstdint>
#include <cstring>

namespace kelo::stg::cfb {

// The first eight bytes of a compound file; Header::Parse turns away anything that starts
// otherwise.
inline constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The highest number a real sector can have. The larger ones below are marks in the allocation
// tables and must not be turned into file offsets.
inline constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
// Equal to kFreeSect but used for directory entry numbers, not sectors.
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

inline constexpr std::uint32_t kHeaderSize = 512;
// Starting at 0x4C, 109 entries of 4 bytes end exactly at byte 512.
inline constexpr std::uint32_t kHeaderDifatEntries = 109;
inline constexpr std::uint32_t kDirEntrySize = 128;
inline constexpr std::uint32_t kMiniSectorSize = 64;
// Version 4 sectors; version 3 ones are 512 bytes.
inline constexpr std::uint32_t kLargestSectorSize = 4096;
// Streams shorter than this are kept in mini sectors.
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;
// With its terminator, a name fills 64 bytes.
inline constexpr std::uint32_t kMaxNameChars = 31;

// Offsets 0x7FFFFF00 to 0x7FFFFFFF are reserved for byte-range locks; the
// sector that covers them never holds data.
inline constexpr std::uint64_t kRangeLockOffset = 0x7FFFFF00;

inline constexpr std::uint8_t kTypeUnused = 0;
inline constexpr std::uint8_t kTypeStorage = 1;
inline constexpr std::uint8_t kTypeStream = 2;
inline constexpr std::uint8_t kTypeRoot = 5;
inline constexpr std::uint8_t kRed = 0;
inline constexpr std::uint8_t kBlack = 1;

// Works byte by byte, so neither alignment nor the machine's byte order matters: FE FF reads as
// 0xFFFE.
inline std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t Get32(const std::uint8_t* p) {
  // The top byte is widened to unsigned first; as an int, 0x80 or more would be shifted into the
  // sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint64_t Get64(const std::uint8_t* p) {
  return Get32(p) | static_cast<std::uint64_t>(Get32(p + 4)) << 32;
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void Put64(std::uint8_t* p, std::uint64_t v) {
  Put32(p, static_cast<std::uint32_t>(v));
  Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace kelo::stg::cfb
