// CRenderPoint: a point in layout units (x to the right, y downwards).
// Counted, because vectors and position styles hold points by reference;
// it is also copied by value, and a copy starts a count of its own.
#pragma once

#include "export/layout/render_object.h"
#include "platform/base/wintypes.h"

namespace kelo::layout {

class CRenderPoint : public CRenderObject {
 public:
  CRenderPoint() = default;
  CRenderPoint(LONG x, LONG y) : x_(x), y_(y) {}
  CRenderPoint(const CRenderPoint& other) : CRenderObject(), x_(other.x_), y_(other.y_) {}
  CRenderPoint& operator=(const CRenderPoint& other) {
    x_ = other.x_;
    y_ = other.y_;
    return *this;
  }

  // Targets read points through these, so a point may compute its place.
  virtual LONG GetX() const { return x_; }
  virtual LONG GetY() const { return y_; }

 private:
  LONG x_ = 0;
  LONG y_ = 0;
};

}  // namespace kelo::layout
