#include "export/layout/render_rectangle.h"

namespace kelo::layout {

void CRenderRectangle::CutWidth(LONG n, bool from_right) {
  if (from_right) {
    right_ = left_ < right_ - n ? right_ - n : left_;
  } else {
    left_ = left_ + n < right_ ? left_ + n : right_;
  }
}

void CRenderRectangle::CutHeight(LONG n, bool from_bottom) {
  if (from_bottom) {
    bottom_ = top_ < bottom_ - n ? bottom_ - n : top_;
  } else {
    top_ = top_ + n < bottom_ ? top_ + n : bottom_;
  }
}

}  // namespace kelo::layout
