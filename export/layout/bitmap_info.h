// BitmapInfo: the header a bitmap is described by in a device-independent
// bitmap, the 40 bytes of a BITMAPINFOHEADER followed by one colour entry
// (44 bytes, the fields named as the format names them). biWidth and
// biHeight are the pixel size; a positive biHeight stores the rows bottom-up.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::layout {

inline constexpr DWORD kBitmapRgb = 0;  // BI_RGB: no compression

struct BitmapInfo {
  DWORD biSize = 0;
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 0;
  WORD biBitCount = 0;
  DWORD biCompression = kBitmapRgb;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
  BYTE bmiColors[4] = {};
};
static_assert(sizeof(BitmapInfo) == 44, "a bitmap header is 40 bytes and one colour entry");

}  // namespace kelo::layout
