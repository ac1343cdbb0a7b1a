// CObjectRasterizer: what draws an embedded object (the chart) into pixels
// for the PDF page; the one who builds the PDF target and knows the object
// supplies it.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/com/unknown.h"

namespace kelo::pdf {

class CObjectRasterizer {
 public:
  virtual ~CObjectRasterizer() = default;

  // Draws the object with the drawing aspect and index over the whole of
  // `pixels`: width * height 32-bit pixels (blue, green, red, unused), the
  // bottom row first, all zero on entry. True when the object drew itself.
  virtual bool Draw(IUnknown* object, ULONG aspect, ULONG index, LONG width, LONG height, BYTE* pixels) = 0;
};

}  // namespace kelo::pdf
