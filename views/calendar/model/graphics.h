// CCalendarFont and CCalendarGraphics: the face of the surface the
// calendar measures and draws text on. The window's surface comes with the
// calendar's window; the model only needs font heights, text extents and
// the one text call of its boxes.
#pragma once

#include <cstdint>
#include <string>

#include "corelib/system/managed_object.h"
#include "views/calendar/model/color.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {

class CCalendarFont : public CManagedObject {
 public:
  CCalendarFont(std::string face, int32_t size, bool bold)
      : face_(std::move(face)), size_(size), bold_(bold) {}

  const std::string& GetFace() const { return face_; }
  int32_t GetSize() const { return size_; }
  bool IsBold() const { return bold_; }

 private:
  std::string face_;
  int32_t size_;
  bool bold_;
};

// Text format bits of DrawString and MeasureString.
enum TextFormat : uint32_t {
  kTextCenter = 0x01,
  kTextLeft = 0x02,
  kTextNoClip = 0x04,  // set with every box's defaults
  kTextRight = 0x08,
  kTextVerticalCenter = 0x10,
  kTextWordBreak = 0x20,
  kTextTop = 0x40,
  kTextVertical = 0x80,
  kTextRightToLeft = 0x100,
};

class CCalendarGraphics : public CManagedObject {
 public:
  // Ascent plus descent of one line of `font`; 0 when it cannot tell.
  virtual int32_t GetFontHeight(const CCalendarFont& font) = 0;
  // The extent of `text` (narrow, process code page) drawn with `font`.
  virtual CManagedObjectPtr<CCalendarSize> MeasureString(const std::string& text,
                                                         const CCalendarFont& font,
                                                         uint32_t format) = 0;
  virtual void DrawString(const std::string& text, const CCalendarFont& font,
                          const CCalendarRectangle& bounds, Argb colour, uint32_t format) = 0;
};

}  // namespace kelo::calendar
