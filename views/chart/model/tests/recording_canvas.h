// A canvas for tests: it keeps every primitive drawn on it and measures
// text with fixed metrics (every character half the font's height wide, a
// line as high as the font), so layouts are exact numbers on any machine.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "views/chart/model/canvas.h"

namespace kelo::chart::testing {

// Each draw call appends to the vector of its shape in call order, and nothing here empties them,
// so a canvas that is drawn on twice holds both pictures one after the other.
class CRecordingCanvas : public CCanvas {
 public:
  struct Polyline {
    std::vector<CPoint> points;
    CPen pen;
    int raster_operation;
  };
  struct Fill {
    CRect rectangle;
    COLORREF colour;
  };
  struct Text {
    CPoint at;
    std::string text;
    COLORREF colour;
  };

  explicit CRecordingCanvas(CSize resolution = {96, 96}, int colour_bits = 24)
      : resolution_(resolution), colour_bits_(colour_bits) {}

  CSize GetResolution() const override { return resolution_; }
  int GetColourBits() const override { return colour_bits_; }

  // A line is stored as a polyline of two points, so tests count lines and polylines together. Pen
  // and raster operation are copied at the call, because the drawing code may change them before
  // the test looks.
  void DrawLine(CPoint from, CPoint to) override { polylines.push_back({{from, to}, GetPen(), GetRasterOperation()}); }
  void DrawPolyline(const CPoint* points, std::size_t count) override {
    polylines.push_back({std::vector<CPoint>(points, points + count), GetPen(), GetRasterOperation()});
  }
  void DrawPolygon(const CPoint* points, std::size_t count) override {
    polygons.push_back({std::vector<CPoint>(points, points + count), GetPen(), GetRasterOperation()});
  }
  void DrawRectangle(const CRect& rectangle) override { rectangles.push_back(rectangle); }
  void DrawEllipse(const CRect& rectangle) override { ellipses.push_back(rectangle); }
  // The corner size is dropped, so a rounded rectangle can't be told from a plain one.
  void DrawRoundRect(const CRect& rectangle, CSize) override { rectangles.push_back(rectangle); }
  void FillSolidRect(const CRect& rectangle, COLORREF colour) override { fills.push_back({rectangle, colour}); }
  void DrawTextLine(CPoint top_left, const char* text, std::size_t length) override {
    texts.push_back({top_left, std::string(text, length), GetTextColour()});
  }
  // The text itself isn't read. At font height 13 a character is 6 wide, so five characters
  // measure 30 by 13.
  CSize MeasureText(const char*, std::size_t length) override {
    return {static_cast<LONG>(length) * CharWidth(), LineHeight()};
  }
  // Integer division rounds down: height 13 gives 13, 10 and 2, so the two parts needn't add up to
  // the whole.
  CTextMetrics GetTextMetrics() override { return {LineHeight(), LineHeight() * 4 / 5, LineHeight() / 5}; }

  // Height 0 counts as 16, and a negative height counts by its size.
  LONG LineHeight() const { return GetFont().lfHeight == 0 ? 16 : std::abs(GetFont().lfHeight); }
  LONG CharWidth() const { return LineHeight() / 2; }

  std::vector<Polyline> polylines;
  std::vector<Polyline> polygons;
  std::vector<CRect> rectangles;
  std::vector<CRect> ellipses;
  std::vector<Fill> fills;
  std::vector<Text> texts;

 private:
  CSize resolution_;
  int colour_bits_;
};

}  // namespace kelo::chart::testing
