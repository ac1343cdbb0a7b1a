// CDCEx: the drawing context every part of the chart draws through. It
// wraps a canvas and knows whether it draws at screen scale or must scale
// screen-sized coordinates up to the canvas's resolution (a 600 dpi page
// drawn from a 96 dpi screen layout: 6.25), whether the device gets
// black-and-white output, and whether the chart may set its clip.
//
// Coordinates handed to the drawing operations are screen-sized (logical);
// with scaled output they are multiplied by the factors and truncated.
// Measurements come back logical too, so that a layout is the same on
// every device. Pens and fonts are scaled by their selectors
// (CPenSelector, CFontSelector), not here.
//
// The context does not own the canvas; both belong to one thread.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "views/chart/model/canvas.h"

namespace kelo::chart {

class CDCEx {
 public:
  // The screen's resolution is the reference of the scale factors.
  static constexpr CSize kScreenResolution{96, 96};

  explicit CDCEx(CCanvas& canvas, CSize screen_resolution = kScreenResolution);
  CDCEx(const CDCEx&) = delete;
  CDCEx& operator=(const CDCEx&) = delete;

  CCanvas& Canvas() const { return canvas_; }
  CSize GetScreenResolution() const { return screen_resolution_; }

  // Each factor is the larger of the screen's and the canvas's resolution
  // over the smaller (so always 1 or more); the low-colour flag is set when
  // the canvas has 8 bits per pixel or fewer. Scaling prepares first.
  void Prepare();
  bool IsPrepared() const { return prepared_; }
  float GetXFactor();
  float GetYFactor();

  // Black-and-white output: white backgrounds, black lines and texts.
  bool IsLowColour() const { return low_colour_; }
  void SetLowColour(bool on) { low_colour_ = on; }
  bool IsScaledOutput() const { return scaled_output_; }
  void SetScaledOutput(bool on) { scaled_output_ = on; }
  bool IsNoClip() const { return no_clip_; }
  void SetNoClip(bool on) { no_clip_ = on; }
  bool IsPrinting() const { return canvas_.IsPrinting(); }

  // Logical to device units and back, each truncated.
  LONG ScaleX(LONG x);
  LONG ScaleY(LONG y);
  CPoint ScalePoint(CPoint point);
  CPoint ScalePoint(LONG x, LONG y) { return ScalePoint(CPoint{x, y}); }
  CRect ScaleRect(const CRect& rectangle);
  CRect UnscaleRect(const CRect& rectangle);

  // Drawing, in logical units when the output is scaled.
  void MoveTo(CPoint point);
  void MoveTo(LONG x, LONG y) { MoveTo(CPoint{x, y}); }
  void LineTo(CPoint point);
  void LineTo(LONG x, LONG y) { LineTo(CPoint{x, y}); }
  // The same with only x scaled, y taken as device units.
  void MoveToScaleX(LONG x, LONG device_y);
  void LineToScaleX(LONG x, LONG device_y);
  void Polyline(const std::vector<CPoint>& points);
  // Separate lines from ends[2k] to ends[2k+1], in one call to the canvas.
  void Segments(const std::vector<CPoint>& ends);
  void Polygon(const std::vector<CPoint>& points);
  void Rectangle(const CRect& rectangle);
  void Ellipse(const CRect& rectangle);
  void Ellipse(LONG left, LONG top, LONG right, LONG bottom) { Ellipse(CRect{left, top, right, bottom}); }
  // Corners of min(width, height) / 5 of the logical rectangle.
  void RoundRect(const CRect& rectangle);
  void FillRect(const CRect& rectangle, const CBrush& brush);
  void FillSolidRect(const CRect& rectangle, COLORREF colour);
  void FillSolidRect(LONG x, LONG y, LONG width, LONG height, COLORREF colour) {
    FillSolidRect(CRect{x, y, x + width, y + height}, colour);
  }
  // A dotted frame just inside the rectangle.
  void DrawFocusRect(const CRect& rectangle);

  // Text: lines split at "\n" (a "\r" before it is dropped), aligned in the
  // rectangle by the DT_ flags; clipped to the rectangle unless DT_NOCLIP.
  // DT_CALCRECT draws nothing and sets the rectangle's right and bottom to
  // the extent. Answers the height of the text.
  LONG DrawText(const CString& text, CRect& rectangle, UINT format);
  LONG DrawText(const CString& text, const CRect& rectangle, UINT format);
  void TextOut(LONG x, LONG y, const CString& text);
  // Logical extent of the text in the selected font (every line: the widest
  // and the sum of the heights).
  CSize GetTextExtent(const CString& text);
  LONG GetLineHeight();

  // State of the canvas.
  void SetTextColour(COLORREF colour) { canvas_.SetTextColour(colour); }
  void SetBackColour(COLORREF colour) { canvas_.SetBackColour(colour); }
  void SetBackMode(int mode) { canvas_.SetBackMode(mode); }
  int SetRasterOperation(int operation);
  // The clip in logical units.
  void IntersectClip(const CRect& rectangle);
  void SaveState() { canvas_.SaveState(); }
  void RestoreState() { canvas_.RestoreState(); }

  // White when the mean of the red, green and blue bytes is 128 or more,
  // else black.
  static COLORREF ContrastColour(COLORREF colour);

 private:
  // Draws the points through the canvas operation, scaled when the output
  // is, and leaves the pen at the last.
  template <class Draw>
  void DrawPoints(const std::vector<CPoint>& points, Draw draw);
  CSize MeasureDeviceLines(const std::vector<CString>& lines, LONG* line_height);

  CCanvas& canvas_;
  CSize screen_resolution_;
  bool prepared_ = false;
  bool low_colour_ = false;
  bool no_clip_ = false;
  bool scaled_output_ = false;
  float x_factor_ = 1.0f;
  float y_factor_ = 1.0f;
  CPoint position_;  // the pen position, in device units
};

}  // namespace kelo::chart
