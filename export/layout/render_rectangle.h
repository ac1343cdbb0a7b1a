// CRenderRectangle: left, top, right and bottom edges in layout units, y
// growing downwards. A plain value, held by value by every box and page.
//
// Width and height are right - left and bottom - top; a negative one is a
// rectangle that its content does not fit into, which the boxes report.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::layout {

class CRenderRectangle {
 public:
  CRenderRectangle() = default;
  CRenderRectangle(LONG left, LONG top, LONG right, LONG bottom)
      : left_(left), top_(top), right_(right), bottom_(bottom) {}

  LONG GetLeft() const { return left_; }
  LONG GetTop() const { return top_; }
  LONG GetRight() const { return right_; }
  LONG GetBottom() const { return bottom_; }
  void SetLeft(LONG value) { left_ = value; }
  void SetTop(LONG value) { top_ = value; }
  void SetRight(LONG value) { right_ = value; }
  void SetBottom(LONG value) { bottom_ = value; }

  void OffsetLeft(LONG n) { left_ += n; }
  void OffsetTop(LONG n) { top_ += n; }
  void OffsetRight(LONG n) { right_ += n; }
  void OffsetBottom(LONG n) { bottom_ += n; }

  LONG GetWidth() const { return right_ - left_; }
  LONG GetHeight() const { return bottom_ - top_; }
  // Moves the right (bottom) edge so that the extent becomes n.
  void SetWidth(LONG n) { right_ = left_ + n; }
  void SetHeight(LONG n) { bottom_ = top_ + n; }

  // Take n off the width (height) from one side; the moved edge stops at the
  // other one and never crosses it.
  void CutWidth(LONG n, bool from_right);
  void CutHeight(LONG n, bool from_bottom);

  bool operator==(const CRenderRectangle& other) const = default;

 private:
  LONG left_ = 0;
  LONG top_ = 0;
  LONG right_ = 0;
  LONG bottom_ = 0;
};

}  // namespace kelo::layout
