// CCalendarGraphicsWx: the calendar's surface on the toolkit's smoothed
// drawing. It paints a window through a buffer of the client area, draws
// into a bitmap, or only measures on a memory DC. Text goes through pango
// on the drawing's cairo context, which wraps, aligns and turns text.
// GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "views/calendar/model/graphics.h"

class wxWindow;
typedef struct _PangoLayout PangoLayout;

namespace kelo::calendar {

class CCalendarGraphicsWx : public CCalendarGraphics {
 public:
  CCalendarGraphicsWx() = default;
  ~CCalendarGraphicsWx() override;
  CCalendarGraphicsWx(const CCalendarGraphicsWx&) = delete;
  CCalendarGraphicsWx& operator=(const CCalendarGraphicsWx&) = delete;

  // Inside the window's paint handler only. False without a window or when
  // the toolkit gives no drawing; the surface then draws nothing.
  bool BeginPaint(wxWindow* window);
  // Puts the buffer on the window; nothing when BeginPaint failed.
  void EndPaint();
  // Draws into `bitmap` until the surface goes; false when it cannot.
  bool BeginBitmap(wxBitmap& bitmap);
  // A surface that measures text and draws nothing visible.
  bool BeginMeasure();
  bool CanDraw() const { return context_ != nullptr; }

  int32_t GetFontHeight(const CCalendarFont& font) override;
  CManagedObjectPtr<CCalendarSize> MeasureString(const std::string& text, const CCalendarFont& font,
                                                 uint32_t format) override;
  void DrawString(const std::string& text, const CCalendarFont& font, const CCalendarRectangle& bounds,
                  Argb colour, uint32_t format) override;

  using CCalendarGraphics::DrawLine;
  using CCalendarGraphics::DrawPath;
  using CCalendarGraphics::DrawRectangle;
  CManagedObjectPtr<CCalendarRectangle> GetBounds() override;
  bool Clear(Argb colour) override;
  void FillRectangle(Argb colour, const CCalendarRectangle& bounds) override;
  void DrawRectangle(Argb colour, int32_t pen_width, const CCalendarRectangle& bounds) override;
  void DrawLine(Argb colour, int32_t pen_width, const CCalendarPoint& from, const CCalendarPoint& to) override;
  void FillRectangleGradient(const CCalendarRectangle& bounds, Argb top, Argb bottom) override;
  void FillPolygon(Argb colour, const std::vector<PolygonPoint>& points) override;
  void PushClip(const CCalendarRectangle& bounds, int32_t mode) override;
  void PopClip() override;
  CManagedObjectPtr<CCalendarPath> CreatePath() override;
  void FillPath(const CCalendarPath& path, Argb colour) override;
  void FillPathGradient(const CCalendarPath& path, const CCalendarRectangle& bounds, Argb start, Argb end,
                        int32_t angle) override;
  void DrawPath(const CCalendarPath& path, Argb colour, int32_t pen_width) override;
  void PushSmoothingMode() override;
  void PopSmoothingMode() override;
  void SetSmoothingMode(int32_t mode) override;

 private:
  struct LayoutRelease {
    void operator()(PangoLayout* layout) const;
  };

  bool StartContext(wxMemoryDC& dc);
  void EndContext();
  // The surface's one layout, holding `text` in `font` and set back to one
  // unwrapped line read left to right: making a layout for each text makes
  // a pango context each time, the most of a text's cost.
  PangoLayout* TextLayout(const std::string& text, const CCalendarFont& font);

  wxWindow* window_ = nullptr;
  std::unique_ptr<wxPaintDC> paint_dc_;
  wxBitmap buffer_;
  std::unique_ptr<wxMemoryDC> memory_dc_;
  std::unique_ptr<wxGraphicsContext> context_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t clip_depth_ = 0;
  std::vector<wxAntialiasMode> smoothing_;
  std::unique_ptr<PangoLayout, LayoutRelease> layout_;
  // The font the layout holds; none yet while the face is empty.
  std::string layout_face_;
  int32_t layout_size_ = 0;
  bool layout_bold_ = false;
};

}  // namespace kelo::calendar
