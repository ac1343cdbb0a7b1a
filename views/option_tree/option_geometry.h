// Points and rectangles of the option tree in list-window pixels: the
// right and bottom edges lie outside (a rectangle holds x when
// left <= x < right).
#pragma once

namespace kelo::views::option_tree {

struct OptionPoint {
  int x = 0;
  int y = 0;
};

struct OptionRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(OptionPoint point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
};

}  // namespace kelo::views::option_tree
