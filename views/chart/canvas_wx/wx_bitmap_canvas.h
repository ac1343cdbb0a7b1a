// CWxBitmapCanvas: the chart's canvas over a wx bitmap of its own, drawn
// through a memory device context: the window's off-screen buffer, a page
// rasterised for a document, or a picture in tests.
//
// The raster operations that combine colours with the pixels underneath
// (R2_XORPEN, R2_NOTXORPEN) have no form in the cairo drawing wx uses on
// GTK: a polygon or rectangle drawn with one is drawn into a mask of its
// own and combined with the bitmap's pixels here. Other primitives ignore
// them and copy.
//
// Grid lines (axis-parallel, one pixel wide) are filled as one box each
// with their dash pattern repeated from the first end, setting the pixels
// cairo's dashed stroke would set: stroking dashes, or filling a box per
// dash, costs far more. Fonts, their
// metrics and text extents are kept per font, since the chart measures
// the same labels on every drawing; so are the laid-out lines of plain
// (unturned, neither underlined nor struck) text, which are shown through
// pango on the cairo context under wx's drawing, as wx shows them, without
// shaping them anew each time.
//
// wx must be initialised; a canvas belongs to the thread that made it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "views/chart/model/canvas.h"

struct _PangoLayout;
typedef struct _cairo cairo_t;

namespace kelo::chart {

class CWxBitmapCanvas : public CCanvas {
 public:
  // A bitmap of the size filled white; the resolution is what the chart
  // scales to (96 for the screen, 600 for a 600 dpi page).
  CWxBitmapCanvas(CSize size, CSize resolution = {96, 96});
  ~CWxBitmapCanvas() override;
  CWxBitmapCanvas(const CWxBitmapCanvas&) = delete;
  CWxBitmapCanvas& operator=(const CWxBitmapCanvas&) = delete;

  CSize GetResolution() const override { return resolution_; }
  int GetColourBits() const override { return 24; }

  void DrawLine(CPoint from, CPoint to) override;
  void DrawPolyline(const CPoint* points, std::size_t count) override;
  void DrawPolygon(const CPoint* points, std::size_t count) override;
  void DrawSegments(const CPoint* ends, std::size_t count) override;
  void DrawRectangle(const CRect& rectangle) override;
  void DrawEllipse(const CRect& rectangle) override;
  void DrawRoundRect(const CRect& rectangle, CSize corner) override;
  void FillSolidRect(const CRect& rectangle, COLORREF colour) override;
  void DrawTextLine(CPoint top_left, const char* text, std::size_t length) override;
  CSize MeasureText(const char* text, std::size_t length) override;
  CTextMetrics GetTextMetrics() override;

  // The picture so far (the drawing context is flushed first).
  wxImage GetImage();
  CSize GetSize() const { return size_; }
  // Copies the picture to the context at the point, in one go.
  void CopyTo(wxDC& target, wxPoint at);

 protected:
  void OnClipChanged() override;
  void OnFontChanged() override;

 private:
  // Drawing settings of the context, after every selection of the bitmap.
  void PrepareContext();
  bool Combines() const;
  void ApplyPenAndBrush(wxDC& dc) const;
  // Draws the shape into a mask and combines the drawn colour with the
  // bitmap where the mask is set.
  template <class DrawShape>
  void DrawCombined(DrawShape draw);
  // Draws the segments as boxes of their dash pattern; false (nothing drawn) when the pen or a
  // segment has no such form.
  bool FillSegmentBoxes(const CPoint* ends, std::size_t count);
  // A one-pixel solid line straight through cairo, setting the pixels wx's
  // stroke sets without its copies of the points; false (nothing drawn)
  // for other pens.
  bool StrokeSolidPolyline(const CPoint* points, std::size_t count);
  // The cairo context wx draws through; null when wx draws otherwise.
  cairo_t* NativeCairo() const;
  // Shows a plain text line through its kept layout; false (nothing drawn)
  // when the text or the context has no such form.
  bool ShowKeptLayout(CPoint top_left, const char* text, std::size_t length);

  struct LayoutRelease {
    void operator()(_PangoLayout* layout) const;
  };

  CSize size_;
  CSize resolution_;
  wxBitmap bitmap_;
  std::unique_ptr<wxMemoryDC> dc_;
  // The current font's key and what is known of each font by its key.
  std::string font_key_;
  std::unordered_map<std::string, wxFont> fonts_;
  std::unordered_map<std::string, CTextMetrics> metrics_;
  std::unordered_map<std::string, CSize> extents_;  // font key, NUL, text
  std::unordered_map<std::string, std::unique_ptr<_PangoLayout, LayoutRelease>> layouts_;  // the same keys
};

}  // namespace kelo::chart
