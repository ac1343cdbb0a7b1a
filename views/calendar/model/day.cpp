#include "views/calendar/model/day.h"

#include <algorithm>

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/date_format.h"
#include "views/calendar/model/item.h"
#include "views/calendar/model/renderer.h"
#include "views/calendar/model/time_scale.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Elements without a date sort after those with one.
template <class X>
void SortElementsByDate(std::vector<CManagedObjectPtr<X>>& elements) {
  std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
    if (!a || !b) return false;
    const auto a_date = a->GetDate();
    const auto b_date = b->GetDate();
    return a_date && b_date && a_date->GetValue() < b_date->GetValue();
  });
}

}  // namespace

CCalendarCollectionRectangles::CCalendarCollectionRectangles(
    const CCalendarCollectionRectangles& other) {
  for (const auto& rectangle : other) Add(rectangle);
}

void CCalendarCollectionRectangles::SortByTop() {
  std::sort(Elements().begin(), Elements().end(),
            [](const auto& a, const auto& b) { return a && b && a->GetTop() < b->GetTop(); });
}

CManagedObjectPtr<CCalendarRectangle> CCalendarCollectionRectangles::HitTest(
    const CCalendarPoint& point) const {
  for (const auto& rectangle : *this) {
    if (rectangle && rectangle->Contains(&point)) return rectangle;
  }
  return nullptr;
}

CCalendarDayTop::CCalendarDayTop(CCalendarDay* owner_day)
    : CCalendarElementSelectable(owner_day != nullptr ? owner_day->GetOwner() : nullptr),
      owner_day_(owner_day) {}

CManagedObjectPtr<CCalendarDateTime> CCalendarDayTop::GetDate() const {
  if (owner_day_ == nullptr || !owner_day_->GetDate()) return nullptr;
  return owner_day_->GetDate()->GetDate();
}

void CCalendarDayTop::AddItem(CCalendarItem* item) {
  if (item != nullptr && !items_.Contains(item)) items_.Add(item);
}

CCalendarTimeScaleUnit::CCalendarTimeScaleUnit(CCalendarDay* owner_day, int32_t index,
                                               int32_t hour, int32_t minute)
    : CCalendarElementSelectable(owner_day != nullptr ? owner_day->GetOwner() : nullptr),
      owner_day_(owner_day),
      index_(index),
      hour_(hour),
      minute_(minute) {}

CManagedObjectPtr<CCalendarDateTime> CCalendarTimeScaleUnit::GetDate() const {
  if (start_ && start_->IsValid()) return start_;
  if (owner_day_ == nullptr || !owner_day_->GetDate()) return start_;
  start_ = owner_day_->GetDate()->Clone();
  start_->SetTime(hour_, minute_, 0);
  return start_;
}

bool CCalendarTimeScaleUnit::ComputeWorkTime() const {
  const CCalendar* calendar = GetOwner();
  const auto start = GetDate();
  if (calendar == nullptr || !calendar->GetWorkRanges() || !start) return false;
  const int32_t day_of_week = start->GetDayOfWeek();
  const auto time_of_day = start->GetTimeOfDay();
  for (const auto& range : *calendar->GetWorkRanges()) {
    if (!range || range->GetDayOfWeek() != day_of_week) continue;
    if (range->GetStart()->Compare(time_of_day) <= 0 && time_of_day->Compare(range->GetEnd()) < 0) {
      return true;
    }
  }
  return false;
}

CManagedObjectPtr<CCalendarDateTimeSpan> CCalendarTimeScaleUnit::GetScaleSpan() const {
  if (GetOwner() == nullptr) return nullptr;
  return CCalendarDateTimeSpan::Make(0, 0, GetOwner()->GetTimeScale(), 0);
}

void CCalendarTimeScaleUnit::AddItem(CCalendarItem* item) {
  if (item == nullptr || owner_day_ == nullptr || items_.Contains(item)) return;
  items_.Add(item);
  owner_day_->AddItem(item);
}

void CCalendarTimeScaleUnit::RemoveItem(const CCalendarItem* item) {
  if (item == nullptr) return;
  items_.Remove(item);
  if (owner_day_ != nullptr) owner_day_->GetItems().Remove(item);
}

void CCalendarTimeScaleUnit::DropItem(const CCalendarItem* item) {
  items_.RemoveObject(item);
  if (owner_day_ != nullptr) owner_day_->DropItem(item);
}

void CCalendarCollectionDayTops::SortByDate() { SortElementsByDate(Elements()); }

void CCalendarCollectionTimeScaleUnits::SortByDate() { SortElementsByDate(Elements()); }

void CCalendarCollectionTimeScaleUnits::UpdateWorkTime() {
  for (const auto& unit : *this) unit->SetWorkTime(unit->ComputeWorkTime());
}

bool CCalendarCollectionTimeScaleUnits::Contains(const CCalendarElementSelectable* element) const {
  if (element == nullptr) return false;
  return std::any_of(begin(), end(), [element](const auto& unit) { return unit->IsEqual(element); });
}

CManagedObjectPtr<CCalendarTimeScaleUnit> CCalendarCollectionTimeScaleUnits::HitTest(
    const CCalendarPoint& point) const {
  for (const auto& unit : *this) {
    if (unit->IsVisible() && unit->GetBounds() && unit->GetBounds()->Contains(&point)) return unit;
  }
  return nullptr;
}

CCalendarDay::CCalendarDay(CCalendar* calendar, CManagedObjectPtr<CCalendarDateTime> date,
                           int32_t index)
    : CCalendarElementSelectable(calendar),
      index_(index),
      date_(std::move(date)),
      items_(MakeManaged<CCalendarCollectionItems>()),
      day_top_(MakeManaged<CCalendarDayTop>(this)) {
  BuildTimeScale();
}

// Items may outlive the day through the units and day top they hold.
CCalendarDay::~CCalendarDay() {
  day_top_->ForgetOwner();
  for (const auto& unit : *units_) unit->ForgetOwner();
}

int32_t CCalendarDay::GetItemCount() const { return items_->GetCount(); }

void CCalendarDay::ClearItems() { items_->Clear(); }

void CCalendarDay::AddItem(CCalendarItem* item) {
  if (item != nullptr && items_->IndexOf(item) < 0) items_->Add(item);
}

void CCalendarDay::DropItem(const CCalendarItem* item) { items_->RemoveObject(item); }

CManagedObjectPtr<CCalendarRectangle> CCalendarDay::GetHeaderBounds() const {
  const CCalendar* calendar = GetOwner();
  if (calendar == nullptr || !calendar->GetRenderer() || !GetBounds()) return nullptr;
  const auto& bounds = GetBounds();
  return MakeManaged<CCalendarRectangle>(bounds->GetX(), bounds->GetY(), bounds->GetWidth(),
                                         calendar->GetRenderer()->GetHeaderHeight());
}

CManagedObjectPtr<CCalendarRectangle> CCalendarDay::GetBodyBounds() const {
  if (!GetBounds() || !day_top_->GetBounds()) return nullptr;
  const auto& bounds = GetBounds();
  return CCalendarRectangle::FromLTRB(bounds->GetLeft(), day_top_->GetBounds()->GetBottom(),
                                      bounds->GetRight(), bounds->GetBottom());
}

CManagedObjectPtr<CCalendarRectangle> CCalendarDay::GetOverflowGlyphBounds() const {
  constexpr int32_t kGlyph = 16;
  constexpr int32_t kPadding = 5;
  const auto& bounds = GetBounds();
  if (!bounds) return nullptr;
  return MakeManaged<CCalendarRectangle>(bounds->GetX() + bounds->GetWidth() - kGlyph - kPadding,
                                         bounds->GetY() + bounds->GetHeight() - kGlyph - kPadding,
                                         kGlyph, kGlyph);
}

std::string CCalendarDay::GetCaption() const {
  if (!date_ || GetOwner() == nullptr) return {};
  return date_->Format(kDayCaptionFormat, GetOwner()->GetLocale());
}

void CCalendarDay::BuildTimeScale() {
  if (GetOwner() == nullptr) return;
  for (const auto& unit : *units_) unit->ForgetOwner();
  units_ = MakeManaged<CCalendarCollectionTimeScaleUnits>();
  const int32_t per_hour = CCalendarEnumTimeScale::UnitsPerHour(GetOwner()->GetTimeScale());
  if (per_hour == 0) return;
  const int32_t step = 60 / per_hour;
  for (int32_t i = 0; i < per_hour * 24; ++i) {
    units_->Add(MakeManaged<CCalendarTimeScaleUnit>(this, i, i / per_hour, (i % per_hour) * step));
  }
  units_->UpdateWorkTime();
}

void CCalendarCollectionDays::ClearItems() {
  for (const auto& day : *this) day->ClearItems();
}

void CCalendarCollectionDays::UpdateWorkTime() {
  for (const auto& day : *this) day->GetTimeScaleUnits()->UpdateWorkTime();
}

CManagedObjectPtr<CCalendarDay> CCalendarCollectionDays::HitTest(const CCalendarPoint& point) const {
  for (const auto& day : *this) {
    if (day->GetBounds() && day->GetBounds()->Contains(&point)) return day;
  }
  return nullptr;
}

}  // namespace kelo::calendar
