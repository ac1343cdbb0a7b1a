/*
 * Does the rectangle arithmetic for the calendar's layout and hit tests. Position and size are
 * stored, while right and bottom edges are worked out from them, so the tests and Union reason in
 * edges and FromLTRB turns edges back into a size. Inflate, Offset and CopyFrom change the
 * rectangle in place; Union and GetLocation return new objects.
 */
#include "views/calendar/model/geometry.h"

#include <algorithm>

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CCalendarRectangle::CCalendarRectangle(const CCalendarPoint* location, const CCalendarSize* size) {
  if (location == nullptr || size == nullptr) {
    valid_ = false;
    return;
  }
  x_ = location->GetX();
  y_ = location->GetY();
  width_ = size->GetWidth();
  height_ = size->GetHeight();
}

CCalendarRectangle::CCalendarRectangle(const CCalendarRectangle* other) {
  if (other == nullptr) {
    valid_ = false;
    return;
  }
  x_ = other->x_;
  y_ = other->y_;
  width_ = other->width_;
  height_ = other->height_;
}

CManagedObjectPtr<CCalendarRectangle> CCalendarRectangle::FromLTRB(int32_t left, int32_t top,
                                                                   int32_t right, int32_t bottom) {
  return MakeManaged<CCalendarRectangle>(left, top, right - left, bottom - top);
}

// Carries the valid flag too, whereas the constructor from a pointer copies the numbers alone.
void CCalendarRectangle::CopyFrom(const CCalendarRectangle& other) {
  x_ = other.x_;
  y_ = other.y_;
  width_ = other.width_;
  height_ = other.height_;
  valid_ = other.valid_;
}

// The centre stays put: x 5 and width 10 with dx 2 become 3 and 14. Negative values shrink, with
// no stop at zero size.
void CCalendarRectangle::Inflate(int32_t dx, int32_t dy) {
  x_ -= dx;
  y_ -= dy;
  width_ += 2 * dx;
  height_ += 2 * dy;
}

void CCalendarRectangle::Offset(int32_t dx, int32_t dy) {
  x_ += dx;
  y_ += dy;
}

bool CCalendarRectangle::IntersectsWith(const CCalendarRectangle* other) const {
  if (other == nullptr) return true;
  return GetBottom() >= other->GetTop() && other->GetRight() >= GetLeft() &&
         other->GetBottom() >= GetTop() && GetRight() >= other->GetLeft();
}

bool CCalendarRectangle::Contains(const CCalendarPoint* point) const {
  return point != nullptr && Contains(point->GetX(), point->GetY());
}

bool CCalendarRectangle::Contains(int32_t x, int32_t y) const {
  return GetLeft() <= x && x <= GetRight() && GetTop() <= y && y <= GetBottom();
}

// An all-zero other still counts as a point at the origin: (10, 10, 5, 5) united with it gives (0,
// 0, 15, 15).
CManagedObjectPtr<CCalendarRectangle> CCalendarRectangle::Union(
    const CCalendarRectangle* other) const {
  if (other == nullptr) return MakeManaged<CCalendarRectangle>(x_, y_, width_, height_);
  return FromLTRB(std::min(GetLeft(), other->GetLeft()), std::min(GetTop(), other->GetTop()),
                  std::max(GetRight(), other->GetRight()), std::max(GetBottom(), other->GetBottom()));
}

CManagedObjectPtr<CCalendarPoint> CCalendarRectangle::GetLocation() const {
  return MakeManaged<CCalendarPoint>(x_, y_);
}

}  // namespace kelo::calendar
