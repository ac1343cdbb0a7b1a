// CCalendarGraphicsWx: the calendar's surface on the toolkit's smoothed
// drawing. It paints a window through a buffer of the client area, draws
// into a bitmap, or only measures on a memory DC. Text goes through pango
// on the drawing's cairo context, which wraps, aligns and turns text.
// GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "views/calendar/model/graphics.h"

class wxWindow;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;

namespace kelo::calendar {

// The text layouts of a window's paints, kept from one paint to the next:
// a window shows the same captions paint after paint, and laying a text
// out costs the most of drawing it. GUI thread only.
class CCalendarTextLayouts {
 public:
  CCalendarTextLayouts() = default;
  CCalendarTextLayouts(const CCalendarTextLayouts&) = delete;
  CCalendarTextLayouts& operator=(const CCalendarTextLayouts&) = delete;

 private:
  friend class CCalendarGraphicsWx;

  struct LayoutRelease {
    void operator()(PangoLayout* layout) const;
  };
  struct OptionsRelease {
    void operator()(cairo_font_options_t* options) const;
  };
  using LayoutPtr = std::unique_ptr<PangoLayout, LayoutRelease>;
  using OptionsPtr = std::unique_ptr<cairo_font_options_t, OptionsRelease>;
  // A kept layout and what it was last updated for: the drawing's turn
  // and scale, and the font options of the drawing and of what it draws
  // on. Updating a layout marks it changed even when nothing changed, and
  // a changed layout is laid out anew.
  struct KeptLayout {
    LayoutPtr layout;
    double xx = 0, yx = 0, xy = 0, yy = 0;
    OptionsPtr drawing_options;
    OptionsPtr target_options;
  };

  std::unordered_map<std::string, KeptLayout> layouts_;
};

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
  // Texts are laid out once in `layouts` from now on, which outlives the
  // surface; without it, once for the surface's life.
  void KeepLayoutsIn(CCalendarTextLayouts& layouts) { layouts_ = &layouts; }

  int32_t GetFontHeight(const CCalendarFont& font) override;
  kelo::corelib::CManagedObjectPtr<CCalendarSize> MeasureString(const std::string& text, const CCalendarFont& font,
                                                 uint32_t format) override;
  void DrawString(const std::string& text, const CCalendarFont& font, const CCalendarRectangle& bounds,
                  Argb colour, uint32_t format) override;

  using CCalendarGraphics::DrawLine;
  using CCalendarGraphics::DrawPath;
  using CCalendarGraphics::DrawRectangle;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetBounds() override;
  bool Clear(Argb colour) override;
  void FillRectangle(Argb colour, const CCalendarRectangle& bounds) override;
  void DrawRectangle(Argb colour, int32_t pen_width, const CCalendarRectangle& bounds) override;
  void DrawLine(Argb colour, int32_t pen_width, const CCalendarPoint& from, const CCalendarPoint& to) override;
  void FillRectangleGradient(const CCalendarRectangle& bounds, Argb top, Argb bottom) override;
  void FillPolygon(Argb colour, const std::vector<PolygonPoint>& points) override;
  void PushClip(const CCalendarRectangle& bounds, int32_t mode) override;
  void PopClip() override;
  kelo::corelib::CManagedObjectPtr<CCalendarPath> CreatePath() override;
  void FillPath(const CCalendarPath& path, Argb colour) override;
  void FillPathGradient(const CCalendarPath& path, const CCalendarRectangle& bounds, Argb start, Argb end,
                        int32_t angle) override;
  void DrawPath(const CCalendarPath& path, Argb colour, int32_t pen_width) override;
  void PushSmoothingMode() override;
  void PopSmoothingMode() override;
  void SetSmoothingMode(int32_t mode) override;

 private:
  using LayoutPtr = CCalendarTextLayouts::LayoutPtr;
  using KeptLayout = CCalendarTextLayouts::KeptLayout;
  // Brings `kept` to the drawing's present turn, scale and font options.
  void UpdateLayout(KeptLayout& kept);

  bool StartContext(wxMemoryDC& dc);
  // The drawing's cairo context; none when the surface cannot draw.
  cairo_t* Cairo() const;
  void EndContext();
  // A layout holding `text` in `font`, laid out as `format` asks within
  // `box_width`, kept with the surface's layouts: a paint shows the same
  // few captions many times. Turned text gets a layout of its own each
  // time, as it is measured straight and drawn turned.
  PangoLayout* TextLayout(const std::string& text, const CCalendarFont& font, uint32_t format, int box_width);
  // A fresh layout of `text` in `font` on one unwrapped line read by its
  // own direction.
  LayoutPtr MakeLayout(const std::string& text, const CCalendarFont& font);

  wxWindow* window_ = nullptr;
  std::unique_ptr<wxPaintDC> paint_dc_;
  wxBitmap buffer_;
  std::unique_ptr<wxMemoryDC> memory_dc_;
  std::unique_ptr<wxGraphicsContext> context_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t clip_depth_ = 0;
  std::vector<wxAntialiasMode> smoothing_;
  CCalendarTextLayouts own_layouts_;
  CCalendarTextLayouts* layouts_ = &own_layouts_;
  LayoutPtr turned_layout_;
};

}  // namespace kelo::calendar
