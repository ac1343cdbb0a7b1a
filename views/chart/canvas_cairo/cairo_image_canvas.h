// CCairoImageCanvas: the chart's canvas over a cairo image surface of its
// own, for pictures drawn where no GUI runs (an export in a program
// without a display); nothing of it needs a display or the toolkit.
//
// Lines and fills cover whole pixels, as on the window's canvas; text is
// laid out with Pango and smoothed. The raster operations that combine
// colours with the pixels underneath (R2_XORPEN, R2_NOTXORPEN) serve only
// the window's interactive tracking, which a picture never shows: they
// are drawn as copies.
//
// A canvas belongs to one thread.
#pragma once

#include <cstdint>
#include <vector>

#include "views/chart/model/canvas.h"

struct _cairo;
struct _cairo_surface;
struct _PangoLayout;

namespace kelo::chart {

class CCairoImageCanvas : public CCanvas {
 public:
  // A surface of the size filled white; the resolution is what the chart
  // scales to. Sides below one are taken as one.
  CCairoImageCanvas(CSize size, CSize resolution = {96, 96});
  ~CCairoImageCanvas() override;
  CCairoImageCanvas(const CCairoImageCanvas&) = delete;
  CCairoImageCanvas& operator=(const CCairoImageCanvas&) = delete;

  // False when cairo could not make the surface (out of memory): nothing
  // drawn on it shows.
  bool IsOk() const;

  CSize GetResolution() const override { return resolution_; }
  int GetColourBits() const override { return 24; }

  void DrawLine(CPoint from, CPoint to) override;
  void DrawPolyline(const CPoint* points, std::size_t count) override;
  void DrawPolygon(const CPoint* points, std::size_t count) override;
  void DrawRectangle(const CRect& rectangle) override;
  void DrawEllipse(const CRect& rectangle) override;
  void DrawRoundRect(const CRect& rectangle, CSize corner) override;
  void FillSolidRect(const CRect& rectangle, COLORREF colour) override;
  void DrawTextLine(CPoint top_left, const char* text, std::size_t length) override;
  CSize MeasureText(const char* text, std::size_t length) override;
  CTextMetrics GetTextMetrics() override;

  // The picture so far: rows top down, each pixel red, green, blue.
  std::vector<std::uint8_t> GetRgb();
  CSize GetSize() const { return size_; }

 protected:
  void OnClipChanged() override;
  void OnFontChanged() override;

 private:
  // Strokes the current path with the pen, keeping the path.
  void StrokePath();
  // Fills the current path with the brush, keeping the path.
  void FillPath();
  // Fills then outlines the current path, and clears it.
  void FillAndStroke();
  void SetColour(COLORREF colour);
  void SetLayoutText(const char* text, std::size_t length);

  CSize size_;
  CSize resolution_;
  _cairo_surface* surface_ = nullptr;  // owned
  _cairo* cairo_ = nullptr;            // owned
  _PangoLayout* layout_ = nullptr;     // owned; in the current font
};

}  // namespace kelo::chart
