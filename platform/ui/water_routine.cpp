/*
 * Simulates waves on two pages of heights that swap roles. Drops add to the current page, Render
 * reads it to displace pixels, and Advance writes the new heights over the older page before
 * making that one current.
 */
#include "platform/ui/water_routine.h"

#include <algorithm>

namespace kelo::ui {

namespace {

// How far a unit of slope bends the view, as a right shift.
constexpr int kRefraction = 3;

}  // namespace

bool CWaterRoutine::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    pages_[0].clear();
    pages_[1].clear();
    return false;
  }
  width_ = width;
  height_ = height;
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  pages_[0].assign(cells, 0);
  pages_[1].assign(cells, 0);
  current_ = 0;
  return true;
}

void CWaterRoutine::HeightBlob(int x, int y, int radius, int height) {
  if (radius <= 0) return;
  const int squared = radius * radius;
  // On an empty field right and bottom are at most -1, so the loops do not run.
  const int left = std::max(x - radius, 0), right = std::min(x + radius, width_ - 1);
  const int top = std::max(y - radius, 0), bottom = std::min(y + radius, height_ - 1);
  std::vector<int>& page = Current();
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const int dx = column - x, dy = row - y;
      if (dx * dx + dy * dy < squared) page[Index(column, row)] += height;
    }
  }
}

void CWaterRoutine::Render(const std::uint32_t* source, std::uint32_t* target) const {
  if (width_ == 0 || source == nullptr || target == nullptr) return;
  const std::vector<int>& page = Current();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const int here = Index(x, y);
      // The slope towards the right and the lower neighbour; the last
      // column and row see a flat neighbour.
      const int right = x + 1 < width_ ? page[here + 1] : 0;
      const int below = y + 1 < height_ ? page[here + width_] : 0;
      // A slope of 200 shifts the view by 200 >> 3 = 25 columns; slopes from 0 to 7 shift nothing,
      // while -1 already shifts by -1. The clamp keeps the source inside the picture.
      const int from_x = std::clamp(x + ((page[here] - right) >> kRefraction), 0, width_ - 1);
      const int from_y = std::clamp(y + ((page[here] - below) >> kRefraction), 0, height_ - 1);
      target[here] = source[Index(from_x, from_y)];
    }
  }
}

void CWaterRoutine::Advance(int damping) {
  // A smaller field has no inner cell to compute.
  if (width_ < 3 || height_ < 3) return;
  const std::vector<int>& now = Current();
  std::vector<int>& next = pages_[1 - current_];  // holds the page before now
  for (int y = 1; y < height_ - 1; ++y) {
    for (int x = 1; x < width_ - 1; ++x) {
      const int i = Index(x, y);
      // next[i] still holds the height before now, and is read before it is overwritten. A lone
      // 400 on flat water gives each direct neighbour 200, which damping 4 lowers by 12 to 188.
      int height = ((now[i - 1] + now[i + 1] + now[i - width_] + now[i + width_]) >> 1) - next[i];
      height -= height >> damping;
      next[i] = height;
    }
  }
  current_ = 1 - current_;
}

void CWaterRoutine::Flatten() {
  // Both pages are cleared, as heights left in the older one would come back with the next
  // Advance.
  std::fill(pages_[0].begin(), pages_[0].end(), 0);
  std::fill(pages_[1].begin(), pages_[1].end(), 0);
}

int CWaterRoutine::HeightAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Current()[Index(x, y)];
}

}  // namespace kelo::ui
