// The records the calendar hands out: load requests and item and day
// events to its data engine and event handler, and what the renderer draws
// (a day, a unit, an item, one piece of an item, a text box). Records hold
// counts on their objects and a plain pointer to the calendar.
#pragma once

#include <cstdint>
#include <string>

#include "corelib/system/managed_object.h"
#include "views/calendar/model/collections.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/geometry.h"
#include "views/calendar/model/graphics.h"

namespace kelo::calendar {

class CCalendar;
class CCalendarDay;
class CCalendarItem;
class CCalendarTimeScaleUnit;

class CCalendarEventArgs : public CManagedObject {
 public:
  CCalendarEventArgs() = default;
  explicit CCalendarEventArgs(CCalendar* calendar) : calendar_(calendar) {}
  // The other record's calendar (none without one); the tag is not copied.
  explicit CCalendarEventArgs(const CCalendarEventArgs* other)
      : calendar_(other != nullptr ? other->calendar_ : nullptr) {}

  CCalendar* GetCalendar() const { return calendar_; }
  const CManagedObjectPtr<CManagedObject>& GetTag() const { return tag_; }
  void SetTag(CManagedObjectPtr<CManagedObject> tag) { tag_ = std::move(tag); }

 protected:
  void SetCalendar(CCalendar* calendar) { calendar_ = calendar; }

 private:
  CCalendar* calendar_ = nullptr;
  CManagedObjectPtr<CManagedObject> tag_;
};

class CCalendarEventArgsLoad : public CCalendarEventArgs {
 public:
  CCalendarEventArgsLoad()
      : start_(MakeManaged<CCalendarDateTime>()), end_(MakeManaged<CCalendarDateTime>()) {}
  CCalendarEventArgsLoad(CCalendar* calendar, CManagedObjectPtr<CCalendarDateTime> start,
                         CManagedObjectPtr<CCalendarDateTime> end)
      : CCalendarEventArgs(calendar), start_(std::move(start)), end_(std::move(end)) {}

  const CManagedObjectPtr<CCalendarDateTime>& GetStart() const { return start_; }
  const CManagedObjectPtr<CCalendarDateTime>& GetEnd() const { return end_; }

 private:
  CManagedObjectPtr<CCalendarDateTime> start_;
  CManagedObjectPtr<CCalendarDateTime> end_;
};

class CCalendarEventArgsRenderer : public CCalendarEventArgs {
 public:
  CCalendarEventArgsRenderer() = default;
  CCalendarEventArgsRenderer(CCalendar* calendar, CManagedObjectPtr<CCalendarGraphics> graphics)
      : CCalendarEventArgs(calendar), graphics_(std::move(graphics)) {}
  // The source's calendar and surface; neither from a missing source.
  explicit CCalendarEventArgsRenderer(const CCalendarEventArgsRenderer* source)
      : CCalendarEventArgs(source),
        graphics_(source != nullptr ? source->graphics_ : CManagedObjectPtr<CCalendarGraphics>()) {}

  const CManagedObjectPtr<CCalendarGraphics>& GetGraphics() const { return graphics_; }

 protected:
  void TakeSource(const CCalendarEventArgsRenderer* source);

 private:
  CManagedObjectPtr<CCalendarGraphics> graphics_;
};

class CCalendarEventArgsRendererDay : public CCalendarEventArgsRenderer {
 public:
  CCalendarEventArgsRendererDay(const CCalendarEventArgsRenderer* source,
                                CManagedObjectPtr<CCalendarDay> day);
  ~CCalendarEventArgsRendererDay() override;
  const CManagedObjectPtr<CCalendarDay>& GetDay() const { return day_; }

 private:
  CManagedObjectPtr<CCalendarDay> day_;
};

class CCalendarEventArgsRendererTimeUnit : public CCalendarEventArgsRenderer {
 public:
  CCalendarEventArgsRendererTimeUnit(const CCalendarEventArgsRenderer* source,
                                     CManagedObjectPtr<CCalendarTimeScaleUnit> unit);
  ~CCalendarEventArgsRendererTimeUnit() override;
  const CManagedObjectPtr<CCalendarTimeScaleUnit>& GetTimeUnit() const { return unit_; }

 private:
  CManagedObjectPtr<CCalendarTimeScaleUnit> unit_;
};

class CCalendarEventArgsRendererItem : public CCalendarEventArgsRenderer {
 public:
  CCalendarEventArgsRendererItem(const CCalendarEventArgsRenderer* source,
                                 CManagedObjectPtr<CCalendarItem> item);
  ~CCalendarEventArgsRendererItem() override;
  const CManagedObjectPtr<CCalendarItem>& GetItem() const { return item_; }

 private:
  CManagedObjectPtr<CCalendarItem> item_;
};

// One drawn piece of an item. Shows start: the first piece of an item that
// begins inside the range; shows end: the last piece of one that ends there.
class CCalendarEventArgsRendererItemBounds : public CCalendarEventArgsRendererItem {
 public:
  CCalendarEventArgsRendererItemBounds(const CCalendarEventArgsRendererItem& source,
                                       CManagedObjectPtr<CCalendarRectangle> bounds,
                                       bool shows_start, bool shows_end)
      : CCalendarEventArgsRendererItem(&source, source.GetItem()),
        bounds_(std::move(bounds)),
        shows_start_(shows_start),
        shows_end_(shows_end) {}

  const CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  bool ShowsStart() const { return shows_start_; }
  bool ShowsEnd() const { return shows_end_; }

 private:
  CManagedObjectPtr<CCalendarRectangle> bounds_;
  bool shows_start_;
  bool shows_end_;
};

// A text box. With a calendar a box takes the calendar's font, the format
// bits kTextWordBreak | kTextLeft | kTextNoClip besides its own and the
// renderer's text colour; it is measured with the font it is drawn with.
class CCalendarEventArgsRendererBox : public CCalendarEventArgsRenderer {
 public:
  enum class Color { kText = 0 };
  static constexpr uint32_t kDefaultFormat = kTextWordBreak | kTextLeft | kTextNoClip;
  static constexpr int32_t kTextColorIndex = 12;

  CCalendarEventArgsRendererBox() = default;
  CCalendarEventArgsRendererBox(CCalendar* calendar, CManagedObjectPtr<CCalendarGraphics> graphics);
  CCalendarEventArgsRendererBox(const CCalendarEventArgsRenderer* source,
                                CManagedObjectPtr<CCalendarRectangle> bounds, std::string text,
                                uint32_t format = 0);

  // The source's calendar and surface, then the defaults again (the
  // format keeps its bits).
  void SetSource(const CCalendarEventArgsRenderer* source);
  const CManagedObjectPtr<CCalendarFont>& GetFont() const { return font_; }
  void SetFont(CManagedObjectPtr<CCalendarFont> font);
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  uint32_t GetFormat() const { return format_; }
  void SetFormat(uint32_t format);
  const CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  void SetBounds(CManagedObjectPtr<CCalendarRectangle> bounds) { bounds_ = std::move(bounds); }
  CCalendarCollectionColors<Color>& GetColors() { return colours_; }
  const CCalendarCollectionColors<Color>& GetColors() const { return colours_; }
  // Measured once per text, font and format; none without a calendar or a
  // surface to measure on.
  CManagedObjectPtr<CCalendarSize> GetTextSize();
  // Draws the text in the bounds with the box's font, format and text
  // colour (transparent without one); nothing without a surface or font.
  void DrawText(uint32_t format) const;
  void DrawText() const { DrawText(format_); }

 private:
  void ApplyDefaults();

  CManagedObjectPtr<CCalendarFont> font_;
  CManagedObjectPtr<CCalendarSize> text_size_;
  std::string text_;
  uint32_t format_ = 0;
  CCalendarCollectionColors<Color> colours_;
  CManagedObjectPtr<CCalendarRectangle> bounds_ = MakeManaged<CCalendarRectangle>();
};

class CCalendarEventArgsItem : public CManagedObject {
 public:
  explicit CCalendarEventArgsItem(CManagedObjectPtr<CCalendarItem> item);
  ~CCalendarEventArgsItem() override;
  const CManagedObjectPtr<CCalendarItem>& GetItem() const { return item_; }

 private:
  CManagedObjectPtr<CCalendarItem> item_;
};

class CCalendarEventArgsDay : public CManagedObject {
 public:
  explicit CCalendarEventArgsDay(CManagedObjectPtr<CCalendarDay> day);
  ~CCalendarEventArgsDay() override;
  const CManagedObjectPtr<CCalendarDay>& GetDay() const { return day_; }

 private:
  CManagedObjectPtr<CCalendarDay> day_;
};

}  // namespace kelo::calendar
