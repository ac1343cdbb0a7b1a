// CCalendarFont and CCalendarGraphics: the face of the surface the
// calendar measures and draws on. The window's surface comes with the
// calendar's window; the model itself only needs font heights, text
// extents and the one text call of its boxes, so the drawing calls do
// nothing unless a surface that can draw overrides them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/color.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {

class CCalendarFont : public kelo::corelib::CManagedObject {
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

// A corner of a polygon; a plain value, as polygons are built in place.
struct PolygonPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// A figure list for filling and stroking: lines and arcs join the figure
// that is open, a polygon is a closed figure of its own.
class CCalendarPath : public kelo::corelib::CManagedObject {
 public:
  virtual void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // An arc of the ellipse inside the box; angles in degrees, clockwise
  // from the x axis as y grows downward.
  virtual void AddArc(int32_t x, int32_t y, int32_t width, int32_t height, int32_t start_angle,
                      int32_t sweep_angle) = 0;
  virtual void AddPolygon(const std::vector<PolygonPoint>& points) = 0;
  virtual void CloseFigure() = 0;
};

class CCalendarGraphics : public kelo::corelib::CManagedObject {
 public:
  // kClipIntersect narrows the clip in force; any other mode replaces it.
  enum ClipMode : int32_t { kClipIntersect = 1, kClipReplace = 2 };
  // The one mode there is; other values leave the smoothing as it is.
  enum SmoothingMode : int32_t { kSmoothingAntiAlias = 1 };

  // Ascent plus descent of one line of `font`; 0 when it cannot tell.
  virtual int32_t GetFontHeight(const CCalendarFont& font) = 0;
  // The extent of `text` (narrow, process code page) drawn with `font`.
  virtual kelo::corelib::CManagedObjectPtr<CCalendarSize> MeasureString(const std::string& text,
                                                         const CCalendarFont& font,
                                                         uint32_t format) = 0;
  virtual void DrawString(const std::string& text, const CCalendarFont& font,
                          const CCalendarRectangle& bounds, Argb colour, uint32_t format) = 0;

  // The area being painted; empty for a surface that only measures.
  virtual kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetBounds() { return kelo::corelib::MakeManaged<CCalendarRectangle>(); }
  // False when the surface cannot draw.
  virtual bool Clear(Argb) { return false; }
  virtual void FillRectangle(Argb, const CCalendarRectangle&) {}
  // The pen's pixels lie on and right/below of the outline, so a
  // rectangle of width w covers w + 1 columns.
  virtual void DrawRectangle(Argb, int32_t /*pen_width*/, const CCalendarRectangle&) {}
  void DrawRectangle(Argb colour, const CCalendarRectangle& bounds) { DrawRectangle(colour, 1, bounds); }
  virtual void DrawLine(Argb, int32_t /*pen_width*/, const CCalendarPoint&, const CCalendarPoint&) {}
  void DrawLine(Argb colour, const CCalendarPoint& from, const CCalendarPoint& to) {
    DrawLine(colour, 1, from, to);
  }
  // A vertical blend from `top` at the upper edge to `bottom` at the lower.
  virtual void FillRectangleGradient(const CCalendarRectangle&, Argb /*top*/, Argb /*bottom*/) {}
  // Two blends, the upper one over half the height rounded down.
  void FillRectangleSplitGradient(const CCalendarRectangle& bounds, Argb upper_top, Argb upper_bottom,
                                  Argb lower_top, Argb lower_bottom) {
    const int32_t upper = bounds.GetHeight() / 2;
    FillRectangleGradient(CCalendarRectangle(bounds.GetX(), bounds.GetY(), bounds.GetWidth(), upper),
                          upper_top, upper_bottom);
    FillRectangleGradient(
        CCalendarRectangle(bounds.GetX(), bounds.GetY() + upper, bounds.GetWidth(), bounds.GetHeight() - upper),
        lower_top, lower_bottom);
  }
  virtual void FillPolygon(Argb, const std::vector<PolygonPoint>&) {}
  // Clips until the matching PopClip; the toolkit cannot hand a clip back,
  // so clips nest instead of being read and set again.
  virtual void PushClip(const CCalendarRectangle&, int32_t /*mode*/) {}
  virtual void PopClip() {}
  // Missing when the surface cannot draw.
  virtual kelo::corelib::CManagedObjectPtr<CCalendarPath> CreatePath() { return {}; }
  virtual void FillPath(const CCalendarPath&, Argb) {}
  // A linear blend over `bounds` at `angle` degrees, clockwise from the x
  // axis.
  virtual void FillPathGradient(const CCalendarPath&, const CCalendarRectangle& /*bounds*/, Argb /*start*/,
                                Argb /*end*/, int32_t /*angle*/) {}
  virtual void DrawPath(const CCalendarPath&, Argb, int32_t /*pen_width*/) {}
  void DrawPath(const CCalendarPath& path, Argb colour) { DrawPath(path, colour, 1); }
  // Callers bracket smoothed drawing: push, set, draw, pop. A pop with
  // nothing pushed does nothing.
  virtual void PushSmoothingMode() {}
  virtual void PopSmoothingMode() {}
  virtual void SetSmoothingMode(int32_t) {}
};

}  // namespace kelo::calendar
