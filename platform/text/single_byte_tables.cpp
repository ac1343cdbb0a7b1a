#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/codecs.h"

namespace kelo::text::detail {
namespace {

// 0x80..0x9F of Windows-1252. The five bytes the page leaves undefined map to
// the C1 controls of the same value, and back, as Windows converts them.
constexpr char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// 0x80..0xFF of code page 850 (0x00..0x7F are ASCII).
constexpr char16_t k850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  //
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  //
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  //
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  //
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  //
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  //
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  //
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

struct Page {
  std::array<char16_t, 256> toWide{};
  // (character, byte) sorted by character, for the way back.
  std::array<std::pair<char16_t, unsigned char>, 256> toByte{};
};

Page MakePage(const char16_t* high, int highStart) {
  Page page;
  for (int b = 0; b < 256; ++b)
    page.toWide[b] = b < highStart ? static_cast<char16_t>(b) : high[b - highStart];
  for (int b = 0; b < 256; ++b) page.toByte[b] = {page.toWide[b], static_cast<unsigned char>(b)};
  std::sort(page.toByte.begin(), page.toByte.end());
  return page;
}

Page Make1252() {
  char16_t high[128];
  for (int i = 0; i < 128; ++i) high[i] = i < 32 ? k1252High[i] : static_cast<char16_t>(0x80 + i);
  return MakePage(high, 0x80);
}

const Page& Page1252() {
  static const Page page = Make1252();
  return page;
}

const Page& Page850() {
  static const Page page = MakePage(k850High, 0x80);
  return page;
}

}  // namespace

const char16_t* SingleByteTable(UINT codePage) {
  if (codePage == 1252) return Page1252().toWide.data();
  if (codePage == 850) return Page850().toWide.data();
  return nullptr;
}

int SingleByteOf(const char16_t* table, char16_t c) {
  // Both pages keep ASCII as it is, and no byte above it maps below 0x80,
  // so most of the texts this meets need no search.
  if (c < 0x80) return c;
  const Page& page = table == Page1252().toWide.data() ? Page1252() : Page850();
  auto it = std::lower_bound(page.toByte.begin(), page.toByte.end(),
                             std::pair<char16_t, unsigned char>{c, 0});
  if (it == page.toByte.end() || it->first != c) return -1;
  return it->second;
}

}  // namespace kelo::text::detail
