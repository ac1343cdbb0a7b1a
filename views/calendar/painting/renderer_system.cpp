/*
 * Paints the calendar from back to front: the background, then the weekday and week strips of the
 * month grid or, outside it, the time scale, then the days, the items and last the overflow
 * glyphs. The rectangles come ready from the layout, so that has to run before Paint; parts
 * without bounds are passed over. Each item is cut into pieces, one for each rectangle it covers,
 * and shadow, body and border are all built from the same outline. Colours are looked up by number
 * in a table. The professional renderer keeps this sequence and has its own day header and item
 * border.
 */
#include "views/calendar/painting/renderer_system.h"

#include <iterator>
#include <string>
#include <vector>

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;

// A colour's number is its position in the array, so inserting an entry would shift all those
// after it. The array covers 0 to 33; the null at 16 holds the place of a colour with alpha, which
// is set on its own below.
CCalendarColorTableProfessional::CCalendarColorTableProfessional(const CCalendarContainer* container) {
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
  // Numbers from 34 on lie past the end of the array and are set one by one.
  SetColor(34, CCalendarColor::kOpaqueWhite);
  SetColor(36, 0xFFFFA500);
  // The alpha is given as 255 so that the fill is opaque whatever alpha the desktop colour brings.
  // Without a container there is no desktop to ask, and black stands in.
  SetColor(kColourOverflowFill, container ? CCalendarColor::WithAlpha(255, container->GetSystemColor(kSystemColour3dLight))
                                          : CCalendarColor::kOpaqueBlack);
}

// The calendar must not be null by the time Paint runs: the steps use it without a test.
CCalendarRendererSystem::CCalendarRendererSystem(CCalendar* calendar)
    : CCalendarRenderer(calendar), calendar_(calendar) {}

void CCalendarRendererSystem::Paint(CCalendarGraphics& graphics) {
  // Clears the whole surface, so anything drawn earlier would be lost.
  DrawBackground(graphics);
  if (InMonthGrid()) {
    DrawWeekdayHeaders(graphics);
    DrawWeekCaptions(graphics);
  } else {
    DrawTimeScale(graphics);
  }
  const auto& days = calendar_->GetDays();
  // Without days the items and the glyphs are left out as well.
  if (!days) return;
  for (const auto& day : *days) {
    if (day) DrawDay(graphics, *day);
  }
  // The items wait until all days are done: an item that spans several days would otherwise be
  // painted over by the fill of the next one.
  DrawItems(graphics);
  // A second pass over the days, so that the glyphs lie on top of the items.
  for (const auto& day : *days) {
    if (day && day->HasOverflow()) DrawDayOverflow(graphics, *day);
  }
}

void CCalendarRendererSystem::DrawWeekdayHeaders(CCalendarGraphics& graphics) {
  const auto& headers = GetWeekdayHeaderRectangles();
  const auto font = calendar_->GetContainer().GetFont();
  const auto today = Today();
  if (!headers || !font || !today || !today->IsValid()) return;
  // The layout puts header k over column k + 1 and the last header over
  // the first column, so the names start a day after the week's first.
  const auto date = today->GetDate();
  // With a week from Sunday (0) and today a Wednesday (3) this moves by -2 to Monday, the name for
  // column 1. The date may land in a neighbouring week, which doesn't matter as only its weekday
  // is used. The remainder turns a Sunday given as 7 into 0.
  date->AddDays(calendar_->GetFirstDayOfWeek() - today->GetDayOfWeek() % 7 + 1);
  for (const auto& header : *headers) {
    if (header) {
      const std::string name = date->Format(kDayNameFormat, calendar_->GetLocale());
      DrawWeekdayHeader(graphics, {*header, name, *font, GetColor(kColourWeekdayHeaderText),
                                   kBoxFormat | kTextCenter | kTextVerticalCenter});
    }
    // Outside the test for null, so a missing header still uses up its day and the later ones keep
    // their names.
    date->AddDays(1);
  }
}

void CCalendarRendererSystem::DrawWeekdayHeader(CCalendarGraphics& graphics, const TextBox& box) {
  graphics.DrawString(box.text, box.font, box.bounds, box.colour, box.format);
  // One line down the right edge, in the text's colour, parts this header from the next.
  graphics.DrawLine(box.colour, CCalendarPoint(box.bounds.GetRight(), box.bounds.GetBottom()),
                    CCalendarPoint(box.bounds.GetRight(), box.bounds.GetTop()));
}

void CCalendarRendererSystem::DrawWeekCaptions(CCalendarGraphics& graphics) {
  const auto& weeks = calendar_->GetWeeks();
  const auto font = calendar_->GetContainer().GetFont();
  if (!weeks || !font) return;
  for (const auto& week : *weeks) {
    const auto strip = week ? week->GetHeaderBounds() : nullptr;
    // A strip without width or height has no room to draw in.
    if (!strip || strip->GetWidth() <= 0 || strip->GetHeight() <= 0) continue;
    std::string caption = week->GetCaption();
    // The strip runs downward, so its height is the room for the text.
    const auto size = graphics.MeasureString(caption, *font, kBoxFormat);
    // A caption 90 wide in a strip 80 high gives way to the short one; at exactly 80 the long one
    // stays. It also stays when the text can't be measured.
    if (size && strip->GetHeight() < size->GetWidth()) caption = week->GetShortCaption();
    DrawWeekCaption(graphics, {*strip, caption, *font, GetColor(kColourWeekCaptionText), kBoxFormat});
  }
}

void CCalendarRendererSystem::DrawWeekCaption(CCalendarGraphics& graphics, const TextBox& box) {
  graphics.FillRectangle(GetColor(kColourWeekCaptionFill), box.bounds);
  graphics.DrawRectangle(GetColor(kColourWeekCaptionOutline), box.bounds);
  // The vertical format is fixed here and box.format is not read, so a change to the format passed
  // in has no effect on this text.
  graphics.DrawString(box.text, box.font, box.bounds, box.colour,
                      kTextCenter | kTextVerticalCenter | kTextVertical | kTextRightToLeft);
}

// Draws the caption in bold at one side of the header and, outside the month grid, the day's name
// in the middle if there is room.
void CCalendarRendererSystem::DrawDayCaptions(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto header = day.GetHeaderBounds();
  const auto date = day.GetDate();
  const auto font = calendar_->GetContainer().GetFont();
  if (!header || !date || !date->IsValid() || !font) return;
  const oleaut::LocaleInfo& locale = calendar_->GetLocale();
  // In the month grid the month's name marks where a month begins.
  const bool month_starts = InMonthGrid() && (day.GetIndex() == 0 || date->GetDay() == 1);
  const std::string caption = month_starts ? date->Format(kDay | kMonth | kMonthNameShort, locale) : day.GetCaption();
  const CCalendarFont bold(font->GetFace(), font->GetSize(), true);
  const uint32_t caption_format = kBoxFormat | kTextVerticalCenter;
  DrawDayCaption(graphics, {*header, caption, bold, GetColor(kColourText), caption_format});
  // In the month grid the weekday strip already carries the names.
  if (InMonthGrid()) return;
  // The name goes in the middle only where it keeps clear of the caption
  // on either side.
  const std::string name = date->Format(kDayNameFormat, locale);
  const uint32_t name_format = kBoxFormat | kTextCenter | kTextVerticalCenter;
  const auto caption_size = graphics.MeasureString(caption, bold, caption_format);
  const auto name_size = graphics.MeasureString(name, *font, name_format);
  // The name is centred, so the caption's width is taken off both sides: in a header 200 wide with
  // a caption of 30, a name of 139 is drawn and one of 140 is not. Each text is measured in the
  // font it is drawn with.
  if (!caption_size || !name_size || name_size->GetWidth() >= header->GetWidth() - 2 * caption_size->GetWidth()) {
    return;
  }
  DrawDayCaption(graphics, {*header, name, *font, GetColor(kColourText), name_format});
}

void CCalendarRendererSystem::DrawDayCaption(CCalendarGraphics& graphics, const TextBox& box) {
  graphics.DrawString(box.text, box.font, box.bounds, box.colour, box.format);
}

void CCalendarRendererSystem::DrawTimeScale(CCalendarGraphics& graphics) {
  const auto& days = calendar_->GetDays();
  const auto& scale = GetTimeScaleRectangle();
  // The scale is drawn once, from the rows of the first day, which therefore have to line up with
  // those of the other days.
  if (!days || days->IsEmpty() || !scale || !days->GetAt(0)->GetTimeScaleUnits()) return;
  const auto font = calendar_->GetContainer().GetFont();
  if (!font) return;
  // Bold copies: the calendar's font goes on unchanged to everything
  // painted after the scale.
  const CCalendarFont minute_font(font->GetFace(), font->GetSize(), true);
  // At a scale of 60 an hour is a single row, so its number keeps the normal size. At other scales
  // it is half as large again, rounded down: 9 becomes 13.
  const int32_t hour_size = calendar_->GetTimeScale() == 60 ? font->GetSize() : font->GetSize() * 3 / 2;
  const CCalendarFont hour_font(font->GetFace(), hour_size, true);
  const int32_t x = scale->GetX();
  const int32_t width = scale->GetWidth();
  const Argb tick = GetColor(kColourTimeScaleTick);
  for (const auto& unit : *days->GetAt(0)->GetTimeScaleUnits()) {
    if (!unit || !unit->IsVisible() || !unit->GetBounds()) continue;
    const int32_t y = unit->GetBounds()->GetTop();
    const bool hour = unit->GetMinute() == 0;
    // With x at 0 and a width of 50, an hour's line runs from 5 to 45 and the others from 25 to
    // 45.
    graphics.DrawLine(tick, CCalendarPoint(hour ? x + 5 : x + width / 2, y), CCalendarPoint(x + width - 5, y));
    if (!hour) continue;
    const int32_t height = unit->GetBounds()->GetHeight();
    // The hour is set to the right of the left half and the "00" to the left of the right half, so
    // the two meet in the middle whatever the number of digits.
    graphics.DrawString(std::to_string(unit->GetHour()), hour_font, CCalendarRectangle(x, y, width / 2, height),
                        GetColor(kColourHourLabel), kTextRight | kTextTop);
    graphics.DrawString("00", minute_font, CCalendarRectangle(x + width / 2, y + 2, width / 2, height),
                        GetColor(kColourMinuteLabel), kTextLeft | kTextTop);
  }
}

void CCalendarRendererSystem::DrawDayOverflow(CCalendarGraphics& graphics, const CCalendarDay& day) {
  // The triangle uses the lower half of the glyph's box, pointing down: a box of 16 x 16 at (100,
  // 40) gives (100, 48), (116, 48) and (108, 56).
  const auto glyph = day.GetOverflowGlyphBounds();
  if (!glyph) return;
  const auto path = graphics.CreatePath();
  if (!path) return;
  const int32_t middle = glyph->GetTop() + glyph->GetHeight() / 2;
  path->AddPolygon({{glyph->GetLeft(), middle},
                    {glyph->GetRight(), middle},
                    {glyph->GetLeft() + glyph->GetWidth() / 2, glyph->GetBottom()}});
  // The outline comes after the fill, which would otherwise cover its inner half.
  graphics.FillPath(*path, GetColor(kColourOverflowFill));
  graphics.DrawPath(*path, GetColor(kColourOverflowOutline));
}

// Makes one piece for each rectangle with an area. Only the first can show the item's start and
// only the last its end, and then only if that lies within the range shown. Of three rectangles
// the middle one shows neither.
std::vector<CCalendarRendererSystem::ItemPiece> CCalendarRendererSystem::PiecesOf(
    const CCalendarItem& item, const CCalendarCollectionRectangles& all) const {
  std::vector<ItemPiece> pieces;
  const int32_t count = all.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const auto& bounds = all.GetAt(i);
    // A skipped rectangle still counts for the positions: if the first one is empty, no piece
    // shows the start.
    if (!bounds || bounds->GetWidth() <= 0 || bounds->GetHeight() <= 0) continue;
    pieces.push_back({item, *bounds, i == 0 && !item.StartsBeforeRange(), i == count - 1 && !item.EndsAfterRange()});
  }
  return pieces;
}

void CCalendarRendererSystem::DrawItems(CCalendarGraphics& graphics) {
  const auto& items = calendar_->GetItems();
  const auto days_bounds = calendar_->GetDaysBounds();
  if (!items || items->IsEmpty() || !days_bounds) return;
  CCalendarRectangle area(days_bounds.Get());
  // One pixel inside the day columns, so that clipped items stay off the outer border.
  area.Inflate(-1, -1);
  for (const auto& item : *items) {
    if (!item || !item->IsVisible()) continue;
    // Held in a local so that the rectangles live as long as the pieces made from them.
    const auto all = item->GetAllBounds();
    const std::vector<ItemPiece> pieces = PiecesOf(*item, *all);
    // A timed item scrolled partly above the day columns keeps out of the
    // headers.
    const bool clipped = !InMonthGrid() && !item->IsAllDay() && item->GetBounds() &&
                         item->GetBounds()->GetTop() < area.GetTop();
    // Intersecting keeps any clip already in force. The pop at the end of the loop runs on the
    // same flag, so pushes and pops stay paired.
    if (clipped) graphics.PushClip(area, CCalendarGraphics::kClipIntersect);
    // All shadows of the item go first, so that no piece's shadow falls on the body of another
    // piece of the same item.
    for (const ItemPiece& piece : pieces) DrawItemShadow(graphics, piece);
    for (const ItemPiece& piece : pieces) {
      DrawItemBackground(graphics, piece);
      DrawItemCaption(graphics, piece);
      // Smoothing is for the border alone; the pop gives back the mode that the next fill and text
      // expect.
      graphics.PushSmoothingMode();
      graphics.SetSmoothingMode(CCalendarGraphics::kSmoothingAntiAlias);
      DrawItemBorder(graphics, piece);
      graphics.PopSmoothingMode();
    }
    if (clipped) graphics.PopClip();
  }
  // Selected outlines go over the neighbours they may touch. Being
  // selected is a flag, being visible a reckoning with dates: the flag
  // goes first.
  for (const auto& item : *items) {
    if (!item || !item->IsSelected() || !item->IsVisible()) continue;
    const auto all = item->GetAllBounds();
    for (const ItemPiece& piece : PiecesOf(*item, *all)) {
      graphics.PushSmoothingMode();
      graphics.SetSmoothingMode(CCalendarGraphics::kSmoothingAntiAlias);
      DrawItemBorder(graphics, piece);
      graphics.PopSmoothingMode();
    }
  }
}

// Builds the closed outline of a piece around `r`, which is the piece's own box or the shifted box
// of its shadow. The result is null if no path could be made, and empty if `r` has no area;
// callers test for the null.
CManagedObjectPtr<CCalendarPath> CCalendarRendererSystem::BuildItemPath(CCalendarGraphics& graphics,
                                                                        const ItemPiece& piece,
                                                                        const CCalendarRectangle& r) const {
  auto path = graphics.CreatePath();
  if (!path || r.GetWidth() <= 0 || r.GetHeight() <= 0) return path;
  // The arcs are given by the box around a full circle, so the size is twice the radius: 5 makes
  // 10. A radius of 0 leaves the arcs out and the corners square.
  const int32_t d = 2 * corner_radius_;
  const int32_t left = r.GetLeft();
  const int32_t top = r.GetTop();
  const int32_t right = r.GetRight();
  const int32_t bottom = r.GetBottom();
  const int32_t exact_top = piece.item.GetExactTop();
  const int32_t exact_bottom = piece.item.GetExactBottom();
  const auto& own = piece.item.GetBounds();
  // True for a timed item outside the month grid whose exact times differ from the box it was laid
  // out in. An exact edge of 0 counts as not set.
  const bool time_bar = exact_top != 0 && exact_bottom != 0 && own &&
                        (exact_top != own->GetTop() || exact_bottom != own->GetBottom()) &&
                        !piece.item.IsAllDay() && !InMonthGrid();
  if (time_bar) {
    // Goes clockwise round the box with its left side moved in by 5, leaving a tab between the
    // exact times. For a box from (100, 40) to (200, 80) with exact edges 50 and 70, the tab fills
    // x 100 to 105 from y 50 to 70. The pieces have to be added in this order, as each one carries
    // on from the last.
    path->AddLine(left, exact_top, left + 5, exact_top);
    path->AddLine(left + 5, exact_top, left + 5, top);
    path->AddLine(left + 5, top, right - d, top);
    // From the top of the small box a quarter turn to its right side, leading into the line down
    // the right edge.
    if (d > 0) path->AddArc(right - d, top, d, d, -90, 90);
    path->AddLine(right, top + d, right, bottom - d);
    if (d > 0) path->AddArc(right - d, bottom - d, d, d, 0, 90);
    path->AddLine(right - d, bottom, left + 5, bottom);
    path->AddLine(left + 5, bottom, left + 5, exact_bottom);
    path->AddLine(left + 5, exact_bottom, left, exact_bottom);
    path->CloseFigure();
    return path;
  }
  // The left corners are rounded only where the item starts and the right ones only where it ends,
  // so a piece cut off at a week's edge is square on that side. At 0 the lines run right into the
  // corner.
  const int32_t start = piece.shows_start ? d : 0;
  const int32_t end = piece.shows_end ? d : 0;
  path->AddLine(left + start, top, right - end, top);
  if (end > 0) path->AddArc(right - end, top, end, end, -90, 90);
  path->AddLine(right, top + end, right, bottom - end);
  if (end > 0) path->AddArc(right - end, bottom - end, end, end, 0, 90);
  path->AddLine(right - end, bottom, left + start, bottom);
  if (start > 0) path->AddArc(left, bottom - start, start, start, 90, 90);
  path->AddLine(left, bottom - start, left, top + start);
  if (start > 0) path->AddArc(left, top, start, start, 180, 90);
  path->CloseFigure();
  return path;
}

void CCalendarRendererSystem::FillItemShape(CCalendarGraphics& graphics, const ItemPiece& piece,
                                            const CCalendarRectangle& bounds, Argb top, Argb bottom) const {
  if (bounds.GetWidth() <= 0 || bounds.GetHeight() <= 0) return;
  const auto path = BuildItemPath(graphics, piece, bounds);
  // The gradient runs down the whole box, from `top` at the upper edge to `bottom` at the lower.
  // Two equal colours give a plain fill, as the shadow uses.
  if (path) graphics.FillPathGradient(*path, bounds, top, bottom, 90);
}

void CCalendarRendererSystem::DrawItemShadow(CCalendarGraphics& graphics, const ItemPiece& piece) {
  // Only timed items outside the month grid cast a shadow.
  if (piece.item.IsAllDay() || InMonthGrid()) return;
  // A rectangle of its own, because shifting the piece's bounds would move the body drawn after
  // it.
  CCalendarRectangle shadow(&piece.bounds);
  shadow.Offset(GetShadowOffset(), GetShadowOffset());
  const Argb colour = GetColor(kColourItemShadow);
  FillItemShape(graphics, piece, shadow, colour, colour);
}

void CCalendarRendererSystem::DrawItemBackground(CCalendarGraphics& graphics, const ItemPiece& piece) {
  // In the month grid about a fifth of the day's own colour shows through the item.
  const uint8_t alpha = InMonthGrid() ? 200 : 255;
  const auto& colours = piece.item.GetColors();
  // The item's own colour goes before the selected one, so a selected item that has its own
  // background is told apart by its border alone.
  const Argb bottom = colours.Contains(CCalendarItem::Color::kBackground)
                          ? colours.Get(CCalendarItem::Color::kBackground)
                          : GetColor(piece.item.IsSelected() ? kColourItemSelectedBody : kColourItemBody);
  const Argb top = colours.Contains(CCalendarItem::Color::kBackgroundTop)
                       ? colours.Get(CCalendarItem::Color::kBackgroundTop)
                       : CCalendarColor::kOpaqueWhite;
  FillItemShape(graphics, piece, piece.bounds, CCalendarColor::WithAlpha(alpha, top),
                CCalendarColor::WithAlpha(alpha, bottom));
}

// Every piece carries the whole caption, so an item that runs over two weeks can be read in both.
void CCalendarRendererSystem::DrawItemCaption(CCalendarGraphics& graphics, const ItemPiece& piece) {
  const auto font = calendar_->GetContainer().GetFont();
  if (!font) return;
  CCalendarRectangle box(&piece.bounds);
  box.Inflate(-kTextPadding, -kTextPadding);
  const auto& colours = piece.item.GetColors();
  const Argb colour = colours.Contains(CCalendarItem::Color::kText) ? colours.Get(CCalendarItem::Color::kText)
                                                                    : GetColor(kColourText);
  uint32_t format = kTextLeft | kTextTop | kTextNoClip;
  if (piece.item.IsAllDay() || InMonthGrid()) format |= kTextCenter;
  graphics.DrawString(piece.item.GetCaption(), *font, box, colour, format);
}

void CCalendarRendererSystem::DrawItemBorder(CCalendarGraphics& graphics, const ItemPiece& piece) {
  const auto& colours = piece.item.GetColors();
  const bool selected = piece.item.IsSelected();
  // Here selection goes before the item's own colour, the other way round from the background. The
  // text colour serves when the item has none.
  const Argb colour = selected ? GetColor(kColourItemSelectedBorder)
                      : colours.Contains(CCalendarItem::Color::kBorder) ? colours.Get(CCalendarItem::Color::kBorder)
                                                                        : GetColor(kColourText);
  const auto path = BuildItemPath(graphics, piece, piece.bounds);
  if (path) graphics.DrawPath(*path, CCalendarColor::WithAlpha(255, colour), selected ? selection_border_width_ : 1);
}

CManagedObjectPtr<CCalendarDateTime> CCalendarRendererSystem::Today() const {
  // Without a fixed day the clock is read at each call, so a calendar left open past midnight
  // marks the new day at its next paint.
  return today_ ? today_ : CCalendarDateTime::Now();
}

bool CCalendarRendererSystem::IsToday(const CCalendarDay& day) const {
  const auto date = day.GetDate();
  if (!date) return false;
  const auto today = Today();
  return today && date->IsToday(*today);
}

void CCalendarRendererSystem::DrawBackground(CCalendarGraphics& graphics) { graphics.Clear(GetColor(kColourBackground)); }

void CCalendarRendererSystem::DrawDay(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto& bounds = day.GetBounds();
  if (!bounds) return;
  const auto date = day.GetDate();
  // Selection goes first, then months alternate: March (3) takes the odd colour and April (4) the
  // even one, which shows where a month ends in the grid. A day without a date takes the odd
  // colour.
  const int32_t fill = day.IsSelected()                      ? kColourDaySelected
                       : date && date->GetMonth() % 2 == 0 ? kColourDayEvenMonth
                                                           : kColourDayOddMonth;
  graphics.FillRectangle(GetColor(fill), *bounds);
  // The order matters from here on: the captions go on the header's fill, and the border comes
  // last so that no fill covers its lines.
  DrawDayHeaderBackground(graphics, day);
  DrawDayCaptions(graphics, day);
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
  // A selected unit looks the same inside and outside working hours.
  const int32_t fill = unit.IsSelected() ? kColourUnitSelected : unit.IsWorkTime() ? kColourUnitInWork
                                                                                    : kColourUnitOutsideWork;
  graphics.FillRectangle(GetColor(fill), *bounds);
  // The line lies on the unit's top edge, so it is drawn after the unit's own fill; a full hour
  // gets its own colour.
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
  // Outside the month grid each day is framed on all four sides.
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
  // Today needs its left edge too, as the cell on the left drew that line in the ordinary colour
  // and width.
  if (today || (date && date->GetDayOfWeek() == 0)) {
    graphics.DrawLine(colour, width, CCalendarPoint(left, top), CCalendarPoint(left, bottom));
  }
}

CCalendarRendererProfessional::CCalendarRendererProfessional(CCalendar* calendar)
    : CCalendarRendererSystem(calendar) {
  // These fields belong to the base class, so they are set here in the body. The radius of 5
  // rounds the items and also insets the light line on their border.
  corner_radius_ = 5;
  selection_border_width_ = 2;
}

void CCalendarRendererProfessional::DrawDayHeaderBackground(CCalendarGraphics& graphics, const CCalendarDay& day) {
  const auto header = day.GetHeaderBounds();
  if (!header || !day.GetDate()) return;
  // Parsed once, at the first header painted, and shared by all later ones.
  static const Argb kDay[] = {CCalendarColor::Parse("#E4ECF6"), CCalendarColor::Parse("#D6E2F1"),
                              CCalendarColor::Parse("#C2D4EB"), CCalendarColor::Parse("#D0DEEF")};
  static const Argb kToday[] = {CCalendarColor::Parse("#F8D478"), CCalendarColor::Parse("#F8D478"),
                                CCalendarColor::Parse("#F2AA36"), CCalendarColor::Parse("#F7C966")};
  const Argb* colours = IsToday(day) ? kToday : kDay;
  graphics.FillRectangleSplitGradient(*header, colours[0], colours[1], colours[2], colours[3]);
  // In the month grid the day's border has no top line, so the header draws one above and one
  // below itself. They keep the ordinary border colour even for today.
  if (!InMonthGrid()) return;
  const Argb line = GetColor(kColourDayBorder);
  const int32_t bottom = header->GetBottom();
  graphics.DrawLine(line, CCalendarPoint(header->GetRight(), header->GetTop()),
                    CCalendarPoint(header->GetLeft(), header->GetTop()));
  graphics.DrawLine(line, CCalendarPoint(header->GetLeft(), bottom), CCalendarPoint(header->GetRight(), bottom));
}

void CCalendarRendererProfessional::DrawItemBorder(CCalendarGraphics& graphics, const ItemPiece& piece) {
  CCalendarRendererSystem::DrawItemBorder(graphics, piece);
  // A light line under the top edge, as glass catches light.
  const CCalendarRectangle& r = piece.bounds;
  // One pixel below the top edge and short of both corners: a piece from 100 to 200 gets a line
  // from 195 to 105. White at alpha 150 lets the body's colour through, and it has to follow the
  // border to lie on top of it.
  graphics.DrawLine(0x96FFFFFF, CCalendarPoint(r.GetRight() - corner_radius_, r.GetTop() + 1),
                    CCalendarPoint(r.GetLeft() + corner_radius_, r.GetTop() + 1));
}

}  // namespace kelo::calendar
