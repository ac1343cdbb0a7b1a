// CWaterRoutine: a water surface over a picture of the same size. The
// surface is a field of heights in two pages, the current one and the one
// before it. A drop raises the current page; Render draws the picture as
// seen through the surface, each pixel taken from where the surface's slope
// bends the view; Advance computes the next page from the two (a damped
// wave) and makes it current. The field's border stays flat, so waves
// reflect there.
//
// Pictures are rows of 32-bit pixels, top row first, as wide and high as the
// field. Not thread-safe: one caller at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace kelo::ui {

class CWaterRoutine {
 public:
  // A flat field of width x height; false (and an empty field) for a size
  // without area.
  bool Create(int width, int height);
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  // Raises the current page by `height` at every point strictly inside the
  // circle of `radius` around (x, y), cut at the field's border.
  void HeightBlob(int x, int y, int radius, int height);
  // Draws source through the current page into target; both hold
  // GetWidth() * GetHeight() pixels. Nothing happens on an empty field.
  void Render(const std::uint32_t* source, std::uint32_t* target) const;
  // The next page from the current and the previous one, which it replaces;
  // then the pages switch. Each step keeps 1 - 2^-damping of the wave.
  void Advance(int damping = 4);
  // Every height of both pages back to 0.
  void Flatten();

  // The current page's height at (x, y); 0 outside the field.
  int HeightAt(int x, int y) const;

 private:
  int Index(int x, int y) const { return y * width_ + x; }
  std::vector<int>& Current() { return pages_[current_]; }
  const std::vector<int>& Current() const { return pages_[current_]; }

  int width_ = 0;
  int height_ = 0;
  std::vector<int> pages_[2];
  int current_ = 0;
};

}  // namespace kelo::ui
