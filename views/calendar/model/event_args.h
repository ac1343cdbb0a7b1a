// The records the calendar hands out: load requests and item and day
// events to its data engine and event handler, and what the renderer draws
// (a day, a unit, an item, one piece of an item, a text box). Records hold
// counts on their objects and a plain pointer to the calendar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/corelib/system/managed_object.h"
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

class CCalendarEventArgs : public kelo::corelib::CManagedObject {
 public:
  CCalendarEventArgs() = default;
  explicit CCalendarEventArgs(CCalendar* calendar) : calendar_(calendar) {}
  // The other record's calendar (none without one); the tag is not copied.
  explicit CCalendarEventArgs(const CCalendarEventArgs* other)
      : calendar_(other != nullptr ? other->calendar_ : nullptr) {}

  CCalendar* GetCalendar() const { return calendar_; }
  const kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject>& GetTag() const { return tag_; }
  void SetTag(kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject> tag) { tag_ = std::move(tag); }

 protected:
  void SetCalendar(CCalendar* calendar) { calendar_ = calendar; }

 private:
  CCalendar* calendar_ = nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject> tag_;
};

class CCalendarEventArgsLoad : public CCalendarEventArgs {
 public:
  CCalendarEventArgsLoad()
      : start_(kelo::corelib::MakeManaged<CCalendarDateTime>()), end_(kelo::corelib::MakeManaged<CCalendarDateTime>()) {}
  CCalendarEventArgsLoad(CCalendar* calendar, kelo::corelib::CManagedObjectPtr<CCalendarDateTime> start,
                         kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end)
      : CCalendarEventArgs(calendar), start_(std::move(start)), end_(std::move(end)) {}

  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetStart() const { return start_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetEnd() const { return end_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> start_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end_;
};

class CCalendarEventArgsRenderer : public CCalendarEventArgs {
 public:
  CCalendarEventArgsRenderer() = default;
  CCalendarEventArgsRenderer(CCalendar* calendar, kelo::corelib::CManagedObjectPtr<CCalendarGraphics> graphics)
      : CCalendarEventArgs(calendar), graphics_(std::move(graphics)) {}
  // The source's calendar and surface; neither from a missing source.
  explicit CCalendarEventArgsRenderer(const CCalendarEventArgsRenderer* source)
      : CCalendarEventArgs(source),
        graphics_(source != nullptr ? source->graphics_ : kelo::corelib::CManagedObjectPtr<CCalendarGraphics>()) {}

  const kelo::corelib::CManagedObjectPtr<CCalendarGraphics>& GetGraphics() const { return graphics_; }

 protected:
  void TakeSource(const CCalendarEventArgsRenderer* source);

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarGraphics> graphics_;
};

class CCalendarEventArgsRendererDay : public CCalendarEventArgsRenderer {
 public:
  CCalendarEventArgsRendererDay(const CCalendarEventArgsRenderer* source,
                                kelo::corelib::CManagedObjectPtr<CCalendarDay> day);
  ~CCalendarEventArgsRendererDay() override;
  const kelo::corelib::CManagedObjectPtr<CCalendarDay>& GetDay() const { return day_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarDay> day_;
};

class CCalendarEventArgsRendererTimeUnit : public CCalendarEventArgsRenderer {
 public:
  CCalendarEventArgsRendererTimeUnit(const CCalendarEventArgsRenderer* source,
                                     kelo::corelib::CManagedObjectPtr<CCalendarTimeScaleUnit> unit);
  ~CCalendarEventArgsRendererTimeUnit() override;
  const kelo::corelib::CManagedObjectPtr<CCalendarTimeScaleUnit>& GetTimeUnit() const { return unit_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarTimeScaleUnit> unit_;
};

class CCalendarEventArgsRendererItem : public CCalendarEventArgsRenderer {
 public:
  CCalendarEventArgsRendererItem(const CCalendarEventArgsRenderer* source,
                                 kelo::corelib::CManagedObjectPtr<CCalendarItem> item);
  ~CCalendarEventArgsRendererItem() override;
  const kelo::corelib::CManagedObjectPtr<CCalendarItem>& GetItem() const { return item_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarItem> item_;
};

// One drawn piece of an item. Shows start: the first piece of an item that
// begins inside the range; shows end: the last piece of one that ends there.
class CCalendarEventArgsRendererItemBounds : public CCalendarEventArgsRendererItem {
 public:
  CCalendarEventArgsRendererItemBounds(const CCalendarEventArgsRendererItem& source,
                                       kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds,
                                       bool shows_start, bool shows_end)
      : CCalendarEventArgsRendererItem(&source, source.GetItem()),
        bounds_(std::move(bounds)),
        shows_start_(shows_start),
        shows_end_(shows_end) {}

  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  bool ShowsStart() const { return shows_start_; }
  bool ShowsEnd() const { return shows_end_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds_;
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
  CCalendarEventArgsRendererBox(CCalendar* calendar, kelo::corelib::CManagedObjectPtr<CCalendarGraphics> graphics);
  CCalendarEventArgsRendererBox(const CCalendarEventArgsRenderer* source,
                                kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds, std::string text,
                                uint32_t format = 0);

  // The source's calendar and surface, then the defaults again (the
  // format keeps its bits).
  void SetSource(const CCalendarEventArgsRenderer* source);
  const kelo::corelib::CManagedObjectPtr<CCalendarFont>& GetFont() const { return font_; }
  void SetFont(kelo::corelib::CManagedObjectPtr<CCalendarFont> font);
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  uint32_t GetFormat() const { return format_; }
  void SetFormat(uint32_t format);
  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  void SetBounds(kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds) { bounds_ = std::move(bounds); }
  CCalendarCollectionColors<Color>& GetColors() { return colours_; }
  const CCalendarCollectionColors<Color>& GetColors() const { return colours_; }
  // Measured once per text, font and format; none without a calendar or a
  // surface to measure on.
  kelo::corelib::CManagedObjectPtr<CCalendarSize> GetTextSize();
  // Draws the text in the bounds with the box's font, format and text
  // colour (transparent without one); nothing without a surface or font.
  void DrawText(uint32_t format) const;
  void DrawText() const { DrawText(format_); }

 private:
  void ApplyDefaults();

  kelo::corelib::CManagedObjectPtr<CCalendarFont> font_;
  kelo::corelib::CManagedObjectPtr<CCalendarSize> text_size_;
  std::string text_;
  uint32_t format_ = 0;
  CCalendarCollectionColors<Color> colours_;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds_ = kelo::corelib::MakeManaged<CCalendarRectangle>();
};

class CCalendarEventArgsItem : public kelo::corelib::CManagedObject {
 public:
  explicit CCalendarEventArgsItem(kelo::corelib::CManagedObjectPtr<CCalendarItem> item);
  ~CCalendarEventArgsItem() override;
  const kelo::corelib::CManagedObjectPtr<CCalendarItem>& GetItem() const { return item_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarItem> item_;
};

class CCalendarEventArgsDay : public kelo::corelib::CManagedObject {
 public:
  explicit CCalendarEventArgsDay(kelo::corelib::CManagedObjectPtr<CCalendarDay> day);
  ~CCalendarEventArgsDay() override;
  const kelo::corelib::CManagedObjectPtr<CCalendarDay>& GetDay() const { return day_; }

 private:
  kelo::corelib::CManagedObjectPtr<CCalendarDay> day_;
};

}  // namespace kelo::calendar
