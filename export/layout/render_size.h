// CRenderSize: a width and a height in layout units. A plain value: sizes
// are only ever held by value (the line breaker's line list), so they carry
// no count.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::layout {

class CRenderSize {
 public:
  CRenderSize() = default;
  CRenderSize(LONG width, LONG height) : width_(width), height_(height) {}

  LONG GetWidth() const { return width_; }
  LONG GetHeight() const { return height_; }
  void SetWidth(LONG width) { width_ = width; }
  void SetHeight(LONG height) { height_ = height; }

  bool operator==(const CRenderSize& other) const = default;

 private:
  LONG width_ = 0;
  LONG height_ = 0;
};

}  // namespace kelo::layout
