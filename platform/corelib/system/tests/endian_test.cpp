// Byte order of big-endian payloads: every width the helpers take, and
// widths they leave alone.
#include <gtest/gtest.h>

#include <vector>

#include "platform/corelib/system/endian.h"

namespace {

using kelo::corelib::CEndian;

TEST(Endian, SwapsByWidth) {
  BYTE four[] = {1, 2, 3, 4};
  CEndian::Swap(four, 4);
  EXPECT_EQ(std::vector<BYTE>(four, four + 4), (std::vector<BYTE>{4, 3, 2, 1}));
  BYTE eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  CEndian::Swap(eight, 8);
  EXPECT_EQ(std::vector<BYTE>(eight, eight + 8), (std::vector<BYTE>{8, 7, 6, 5, 4, 3, 2, 1}));
  BYTE three[] = {1, 2, 3};
  CEndian::Swap(three, 3);
  EXPECT_EQ(std::vector<BYTE>(three, three + 3), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(CEndian::Swap16(0x1234), 0x3412);
  EXPECT_EQ(CEndian::Swap32(0x12345678u), 0x78563412u);
  CEndian::SwapInPlace16(nullptr);
}

}  // namespace
