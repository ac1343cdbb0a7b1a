#include "export/stages/print_chart_source.h"

namespace kelo::layout {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

constexpr LONG kStripe = 8;
// The largest picture drawn: a page at a few pixels per unit is far below.
constexpr LONG kMaxSide = 10000;

}  // namespace

bool CPrintChartPattern::Draw(const CKeloStorage& record, const CKeloStream& settings, LONG width, LONG height,
                              bool monochrome, PrintBitmap& picture) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const size_t stride = MakeBitmap24(picture, width, height, 0xFF);
  // Blue, green, red per pixel, rows bottom-up.
  const BYTE stripe[3] = {monochrome ? BYTE(0x80) : BYTE(0xC0), monochrome ? BYTE(0x80) : BYTE(0x40),
                          monochrome ? BYTE(0x80) : BYTE(0x20)};
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      if ((x + y) % (2 * kStripe) >= kStripe) continue;
      BYTE* pixel = &picture.bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
      pixel[0] = stripe[0];
      pixel[1] = stripe[1];
      pixel[2] = stripe[2];
    }
  }
  return true;
}

}  // namespace kelo::layout
