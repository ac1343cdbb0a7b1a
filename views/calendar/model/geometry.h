// The calendar's small shared values: points, sizes, rectangles, paddings
// and the mouse input its window passes on. Coordinates are whole pixels of
// the calendar window's client area, x to the right and y downward.
#pragma once

#include <cstdint>

#include "platform/corelib/system/managed_object.h"

namespace kelo::calendar {

class CCalendarPoint : public kelo::corelib::CManagedObject {
 public:
  CCalendarPoint() = default;
  CCalendarPoint(int32_t x, int32_t y) : x_(x), y_(y) {}

  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  void SetX(int32_t x) { x_ = x; }
  void SetY(int32_t y) { y_ = y; }

 private:
  int32_t x_ = 0;
  int32_t y_ = 0;
};

// A measured extent; empty when either side is 0.
class CCalendarSize : public kelo::corelib::CManagedObject {
 public:
  CCalendarSize() = default;
  CCalendarSize(int32_t width, int32_t height) : width_(width), height_(height) {}

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// Right and bottom edges (x + width, y + height) belong to the rectangle
// for the tests, so rectangles that only touch intersect. A rectangle built
// from a missing point, size or rectangle is all zeros and not valid.
class CCalendarRectangle : public kelo::corelib::CManagedObject {
 public:
  CCalendarRectangle() = default;
  CCalendarRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
      : x_(x), y_(y), width_(width), height_(height) {}
  CCalendarRectangle(const CCalendarPoint* location, const CCalendarSize* size);
  explicit CCalendarRectangle(const CCalendarRectangle* other);

  static kelo::corelib::CManagedObjectPtr<CCalendarRectangle> FromLTRB(int32_t left, int32_t top, int32_t right,
                                                        int32_t bottom);

  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetLeft() const { return x_; }
  int32_t GetTop() const { return y_; }
  int32_t GetRight() const { return x_ + width_; }
  int32_t GetBottom() const { return y_ + height_; }
  void SetX(int32_t x) { x_ = x; }
  void SetY(int32_t y) { y_ = y; }
  void SetWidth(int32_t width) { width_ = width; }
  void SetHeight(int32_t height) { height_ = height; }
  bool IsValid() const { return valid_; }
  // All four numbers 0.
  bool IsEmpty() const { return x_ == 0 && y_ == 0 && width_ == 0 && height_ == 0; }

  void CopyFrom(const CCalendarRectangle& other);
  void Inflate(int32_t dx, int32_t dy);
  void Offset(int32_t dx, int32_t dy);
  // True for a missing other: nothing limits the test.
  bool IntersectsWith(const CCalendarRectangle* other) const;
  bool Contains(const CCalendarPoint* point) const;
  bool Contains(int32_t x, int32_t y) const;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> Union(const CCalendarRectangle* other) const;
  kelo::corelib::CManagedObjectPtr<CCalendarPoint> GetLocation() const;

  bool SameNumbers(const CCalendarRectangle& other) const {
    return x_ == other.x_ && y_ == other.y_ && width_ == other.width_ && height_ == other.height_;
  }

 private:
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool valid_ = true;
};

// The same value on all four sides.
class CCalendarPadding : public kelo::corelib::CManagedObject {
 public:
  explicit CCalendarPadding(int32_t all) : left_(all), top_(all), right_(all), bottom_(all) {}

  int32_t GetLeft() const { return left_; }
  int32_t GetTop() const { return top_; }
  int32_t GetRight() const { return right_; }
  int32_t GetBottom() const { return bottom_; }

 private:
  int32_t left_;
  int32_t top_;
  int32_t right_;
  int32_t bottom_;
};

// A mouse notification. The button state holds kShift and kControl.
class CCalendarEventArgMouse : public kelo::corelib::CManagedObject {
 public:
  static constexpr int32_t kShift = 0x1;
  static constexpr int32_t kControl = 0x2;

  explicit CCalendarEventArgMouse(kelo::corelib::CManagedObjectPtr<CCalendarPoint> point)
      : point_(std::move(point)) {}

  const kelo::corelib::CManagedObjectPtr<CCalendarPoint>& GetPoint() const { return point_; }
  int32_t GetWheelDelta() const { return wheel_delta_; }
  void SetWheelDelta(int32_t delta) { wheel_delta_ = delta; }
  int32_t GetButtonState() const { return button_state_; }
  void SetButtonState(int32_t state) { button_state_ = state; }
  bool IsShiftHeld() const { return (button_state_ & kShift) != 0; }
  bool IsControlHeld() const { return (button_state_ & kControl) != 0; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarPoint> point_;
  int32_t wheel_delta_ = 0;
  int32_t button_state_ = 0;
};

}  // namespace kelo::calendar
