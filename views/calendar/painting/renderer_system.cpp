#include "views/calendar/painting/renderer_system.h"

namespace kelo::calendar {

CCalendarColorTableProfessional::CCalendarColorTableProfessional() {
  static constexpr const char* kParsed[] = {
      "#E3EFFF", "#A5BFE1", "#FFFFFF", "#E6EDF7", "#5D8CC9", "#DFE8F5", "#000000", "#000000",
      "#5D8CC9", "#5D8CC9", "#A5BFE1", "#294C7A", "#5D8CC9", "#C0D3EA", "#000000", "#294C7A",
      nullptr,   "#000000", "#C0D3EA", "#000000", "#DFE8F5", "#5D8CC9", "#5D8CC9", "#6593CF",
      "#EE9311", "#EE9311", "#6593CF", "#6593CF", "#6593CF", "#E6EDF7", "#FFFFFF", "#294C7A",
      "#D5E1F1", "#A5BFE1"};
  for (int32_t number = 0; number < static_cast<int32_t>(std::size(kParsed)); ++number) {
    if (kParsed[number]) SetColor(number, CCalendarColor::Parse(kParsed[number]));
  }
  // The shadow under items lets the day show through.
  SetColor(16, CCalendarColor::WithAlpha(50, CCalendarColor::kOpaqueBlack));
  SetColor(34, CCalendarColor::kOpaqueWhite);
  SetColor(36, 0xFFFFA500);
}

CCalendarRendererSystem::CCalendarRendererSystem(CCalendar* calendar)
    : CCalendarRenderer(calendar), calendar_(calendar) {}

void CCalendarRendererSystem::Paint(CCalendarGraphics& graphics) {
  DrawBackground(graphics);
  const auto& days = calendar_->GetDays();
  if (!days) return;
  for (const auto& day : *days) {
    if (day) DrawDay(graphics, *day);
  }
}

bool CCalendarRendererSystem::IsToday(const CCalendarDay& day) const {
  const auto date = day.GetDate();
  if (!date) return false;
  const auto today = today_ ? today_ : CCalendarDateTime::Now();
  return today && date->IsToday(*today);
}

void CCalendarRendererSystem::DrawBackground(CCalendarGraphics& graphics) { graphics.Clear(GetColor(kColourBackground)); }

void CCalendarRendererSystem::DrawDay(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto& bounds = day.GetBounds();
  if (!bounds) return;
  const auto date = day.GetDate();
  const int32_t fill = day.IsSelected()                      ? kColourDaySelected
                       : date && date->GetMonth() % 2 == 0 ? kColourDayEvenMonth
                                                           : kColourDayOddMonth;
  graphics.FillRectangle(GetColor(fill), *bounds);
  DrawDayHeaderBackground(graphics, day);
  if (const auto& units = day.GetTimeScaleUnits(); units && !InMonthGrid()) {
    for (const auto& unit : *units) {
      if (unit && unit->IsVisible()) DrawTimeUnit(graphics, *unit);
    }
  }
  DrawDayTop(graphics, day);
  DrawDayBorder(graphics, day);
}

void CCalendarRendererSystem::DrawDayHeaderBackground(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto header = day.GetHeaderBounds();
  if (!header) return;
  graphics.FillRectangle(GetColor(IsToday(day) ? kColourTodayHeader : kColourDayHeader), *header);
}

void CCalendarRendererSystem::DrawTimeUnit(CCalendarGraphics& graphics, const CCalendarTimeScaleUnit& unit) {
  const auto& bounds = unit.GetBounds();
  if (!bounds) return;
  const int32_t fill = unit.IsSelected() ? kColourUnitSelected : unit.IsWorkTime() ? kColourUnitInWork
                                                                                    : kColourUnitOutsideWork;
  graphics.FillRectangle(GetColor(fill), *bounds);
  graphics.DrawLine(GetColor(unit.GetMinute() == 0 ? kColourUnitHourLine : kColourUnitLine),
                    CCalendarPoint(bounds->GetLeft(), bounds->GetTop()), CCalendarPoint(bounds->GetRight(), bounds->GetTop()));
}

void CCalendarRendererSystem::DrawDayTop(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto& top = day.GetDayTop();
  if (!top || !top->GetBounds() || top->GetBounds()->IsEmpty()) return;
  const bool selected = top->IsSelected();
  graphics.FillRectangle(GetColor(selected ? kColourDayTopSelected : kColourDayTop), *top->GetBounds());
  graphics.DrawRectangle(GetColor(selected ? kColourDayTopSelectedOutline : kColourDayTopOutline), *top->GetBounds());
}

void CCalendarRendererSystem::DrawDayBorder(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto& bounds = day.GetBounds();
  if (!bounds) return;
  const bool today = IsToday(day);
  const Argb colour = GetColor(today ? kColourTodayBorder : kColourDayBorder);
  const int32_t width = today ? 2 : 1;
  if (!InMonthGrid()) {
    graphics.DrawRectangle(colour, width, *bounds);
    return;
  }
  // The header strip's lines and the cell above close the top; the left
  // edge belongs to the cell on the left except at a week's start.
  const int32_t left = bounds->GetLeft();
  const int32_t top = bounds->GetTop();
  const int32_t right = bounds->GetRight();
  const int32_t bottom = bounds->GetBottom();
  graphics.DrawLine(colour, width, CCalendarPoint(right, bottom), CCalendarPoint(right, top));
  graphics.DrawLine(colour, width, CCalendarPoint(right, bottom), CCalendarPoint(left, bottom));
  const auto date = day.GetDate();
  if (today || (date && date->GetDayOfWeek() == 0)) {
    graphics.DrawLine(colour, width, CCalendarPoint(left, top), CCalendarPoint(left, bottom));
  }
}

}  // namespace kelo::calendar
