/*
 * Draws shapes and text on a CCanvas and, while scaled_output_ is set, multiplies the given
 * coordinates by the factors between screen and canvas resolution. The first request for a factor
 * computes both and keeps them. The pen position is held in device units and shared by the move,
 * line and point-list methods. Text is split, measured and placed in device units, and its sizes
 * are divided by the factors before they go back to the caller. Methods that borrow the pen, brush
 * or clip for one drawing restore them.
 */
#include "views/chart/model/dc_ex.h"

#include <algorithm>
#include <cstring>

namespace kelo::chart {
namespace {

// The larger resolution over the smaller, whichever side it is on, so never below 1: 96 and 600
// give 6.25. A zero or negative resolution gives 1, which avoids the division.
float FactorOf(LONG screen, LONG target) {
  LONG larger = std::max(screen, target);
  LONG smaller = std::min(screen, target);
  if (smaller <= 0) return 1.0f;
  float factor = static_cast<float>(larger) / static_cast<float>(smaller);
  return factor < 1e-10f ? 1.0f : factor;
}

// Breaks at each '\n' and drops every '\r', so "a\r\nb" gives "a" and "b". A single-line text
// keeps both characters. The result has at least one line: an empty text gives one empty line.
std::vector<CString> SplitLines(const CString& text, bool single_line) {
  std::vector<CString> lines;
  CString line;
  for (int i = 0; i < text.GetLength(); ++i) {
    char ch = text[i];
    if (!single_line && ch == '\n') {
      lines.push_back(line);
      line.Empty();
    } else if (ch != '\r' || single_line) {
      line += ch;
    }
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

CDCEx::CDCEx(CCanvas& canvas, CSize screen_resolution) : canvas_(canvas), screen_resolution_(screen_resolution) {}

// Runs once, at the first request for a factor; a later change of the canvas's resolution is not
// picked up.
void CDCEx::Prepare() {
  CSize target = canvas_.GetResolution();
  x_factor_ = FactorOf(screen_resolution_.cx, target.cx);
  y_factor_ = FactorOf(screen_resolution_.cy, target.cy);
  if (canvas_.GetColourBits() <= 8) low_colour_ = true;
  prepared_ = true;
}

float CDCEx::GetXFactor() {
  if (!prepared_) Prepare();
  return x_factor_;
}

float CDCEx::GetYFactor() {
  if (!prepared_) Prepare();
  return y_factor_;
}

// The cast drops the fraction: 10 at factor 6.25 is 62.5 and becomes 62.
LONG CDCEx::ScaleX(LONG x) { return static_cast<LONG>(static_cast<float>(x) * GetXFactor()); }
LONG CDCEx::ScaleY(LONG y) { return static_cast<LONG>(static_cast<float>(y) * GetYFactor()); }

CPoint CDCEx::ScalePoint(CPoint point) { return {ScaleX(point.x), ScaleY(point.y)}; }

CRect CDCEx::ScaleRect(const CRect& rectangle) {
  return {ScaleX(rectangle.left), ScaleY(rectangle.top), ScaleX(rectangle.right), ScaleY(rectangle.bottom)};
}

// Truncates as the scaling does, so a round trip can end one lower: 10 becomes 62 and then 9.
CRect CDCEx::UnscaleRect(const CRect& rectangle) {
  float x = GetXFactor();
  float y = GetYFactor();
  return {static_cast<LONG>(static_cast<float>(rectangle.left) / x),
          static_cast<LONG>(static_cast<float>(rectangle.top) / y),
          static_cast<LONG>(static_cast<float>(rectangle.right) / x),
          static_cast<LONG>(static_cast<float>(rectangle.bottom) / y)};
}

// The position is scaled here, not when the line is drawn, so LineTo scales only its own end.
void CDCEx::MoveTo(CPoint point) { position_ = scaled_output_ ? ScalePoint(point) : point; }

void CDCEx::LineTo(CPoint point) {
  CPoint to = scaled_output_ ? ScalePoint(point) : point;
  canvas_.DrawLine(position_, to);
  position_ = to;
}

// For callers whose y is already in device units: only x is scaled.
void CDCEx::MoveToScaleX(LONG x, LONG device_y) { position_ = {scaled_output_ ? ScaleX(x) : x, device_y}; }

void CDCEx::LineToScaleX(LONG x, LONG device_y) {
  CPoint to{scaled_output_ ? ScaleX(x) : x, device_y};
  canvas_.DrawLine(position_, to);
  position_ = to;
}

// Passes the points, scaled if need be, to the given canvas method and moves the position to the
// last one. The list must not be empty because of back(); the callers check that.
template <class Draw>
void CDCEx::DrawPoints(const std::vector<CPoint>& points, Draw draw) {
  if (!scaled_output_) {
    (canvas_.*draw)(points.data(), points.size());
    position_ = points.back();
    return;
  }
  std::vector<CPoint> scaled;
  scaled.reserve(points.size());
  for (CPoint point : points) scaled.push_back(ScalePoint(point));
  (canvas_.*draw)(scaled.data(), scaled.size());
  position_ = scaled.back();
}

void CDCEx::Polyline(const std::vector<CPoint>& points) {
  if (!points.empty()) DrawPoints(points, &CCanvas::DrawPolyline);
}

void CDCEx::Segments(const std::vector<CPoint>& ends) {
  if (ends.size() >= 2) DrawPoints(ends, &CCanvas::DrawSegments);
}

void CDCEx::Polygon(const std::vector<CPoint>& points) {
  // A polygon leaves the pen where it was.
  const CPoint position = position_;
  if (!points.empty()) DrawPoints(points, &CCanvas::DrawPolygon);
  position_ = position;
}

void CDCEx::Rectangle(const CRect& rectangle) {
  canvas_.DrawRectangle(scaled_output_ ? ScaleRect(rectangle) : rectangle);
}

void CDCEx::Ellipse(const CRect& rectangle) { canvas_.DrawEllipse(scaled_output_ ? ScaleRect(rectangle) : rectangle); }

void CDCEx::RoundRect(const CRect& rectangle) {
  // A fifth of the shorter side in unscaled units: 100 by 40 gives 8. Scaling it by axis
  // afterwards keeps the corner in proportion to the rectangle.
  LONG corner = std::min(rectangle.Width(), rectangle.Height()) / 5;
  CSize size{corner, corner};
  if (scaled_output_) size = {ScaleX(corner), ScaleY(corner)};
  canvas_.DrawRoundRect(scaled_output_ ? ScaleRect(rectangle) : rectangle, size);
}

void CDCEx::FillRect(const CRect& rectangle, const CBrush& brush) {
  // Copies, not references: GetPen and GetBrush refer to the state that the next calls overwrite.
  CPen pen = canvas_.GetPen();
  CBrush previous = canvas_.GetBrush();
  // Without a pen the rectangle is filled with no outline around it.
  canvas_.SetPen(CPen{PS_NULL, 0, kBlack});
  canvas_.SetBrush(brush);
  canvas_.DrawRectangle(scaled_output_ ? ScaleRect(rectangle) : rectangle);
  canvas_.SetBrush(previous);
  canvas_.SetPen(pen);
}

void CDCEx::FillSolidRect(const CRect& rectangle, COLORREF colour) {
  canvas_.FillSolidRect(scaled_output_ ? ScaleRect(rectangle) : rectangle, colour);
}

void CDCEx::DrawFocusRect(const CRect& rectangle) {
  CRect frame = scaled_output_ ? ScaleRect(rectangle) : rectangle;
  CPen pen = canvas_.GetPen();
  CBrush brush = canvas_.GetBrush();
  canvas_.SetPen(CPen{PS_DOT, 1, kBlack});
  // The null brush leaves the inside of the frame as it was drawn.
  canvas_.SetBrush(CBrush{CBrush::kNull, kBlack, 0});
  canvas_.DrawRectangle(frame);
  canvas_.SetBrush(brush);
  canvas_.SetPen(pen);
}

CSize CDCEx::MeasureDeviceLines(const std::vector<CString>& lines, LONG* line_height) {
  // The font's height is used for every line, so an empty line takes its full space: three lines
  // of 16 give 48. The width is that of the widest line.
  LONG height = canvas_.GetTextMetrics().height;
  CSize extent{0, 0};
  for (const CString& line : lines) {
    CSize size = canvas_.MeasureText(line.GetString(), static_cast<std::size_t>(line.GetLength()));
    extent.cx = std::max(extent.cx, size.cx);
    extent.cy += height;
  }
  if (line_height) *line_height = height;
  return extent;
}

LONG CDCEx::DrawText(const CString& text, CRect& rectangle, UINT format) {
  std::vector<CString> lines = SplitLines(text, (format & DT_SINGLELINE) != 0);
  LONG line_height = 0;
  CSize extent = MeasureDeviceLines(lines, &line_height);
  CRect box = scaled_output_ ? ScaleRect(rectangle) : rectangle;

  // Measures only and draws nothing. Left and top stay the caller's; at factor 2, a top of 10 and
  // a text 30 device units high give a box of 20 to 50, hence a bottom of 25 and a height of 15.
  if (format & DT_CALCRECT) {
    box.right = box.left + extent.cx;
    box.bottom = box.top + extent.cy;
    CRect logical = scaled_output_ ? UnscaleRect(box) : box;
    rectangle.right = logical.right;
    rectangle.bottom = logical.bottom;
    return logical.Height();
  }

  LONG y = box.top;
  // DT_BOTTOM wins over DT_VCENTER, and neither means the top. A text 40 high in a box from 0 to
  // 100 starts at 60 or at 30.
  if (format & DT_BOTTOM) {
    y = box.bottom - extent.cy;
  } else if (format & DT_VCENTER) {
    y = box.top + (box.Height() - extent.cy) / 2;
  }
  bool clip = (format & DT_NOCLIP) == 0;
  if (clip) {
    // Saved so that the clip to the box ends with this text; RestoreState below must match it
    // under the same condition.
    canvas_.SaveState();
    canvas_.IntersectClip(box);
  }
  for (const CString& line : lines) {
    // Each line is measured again because it is aligned by its own width, not by the widest
    // line's.
    CSize size = canvas_.MeasureText(line.GetString(), static_cast<std::size_t>(line.GetLength()));
    LONG x = box.left;
    if (format & DT_RIGHT) {
      x = box.right - size.cx;
    } else if (format & DT_CENTER) {
      x = box.left + (box.Width() - size.cx) / 2;
    }
    // DrawTextLine leaves the background alone, so opaque text needs its cell filled first;
    // filling afterwards would cover the text.
    if (canvas_.GetBackMode() == OPAQUE && size.cx > 0)
      canvas_.FillSolidRect(CRect{x, y, x + size.cx, y + line_height}, canvas_.GetBackColour());
    canvas_.DrawTextLine(CPoint{x, y}, line.GetString(), static_cast<std::size_t>(line.GetLength()));
    y += line_height;
  }
  if (clip) canvas_.RestoreState();
  return scaled_output_ ? static_cast<LONG>(static_cast<float>(extent.cy) / GetYFactor()) : extent.cy;
}

LONG CDCEx::DrawText(const CString& text, const CRect& rectangle, UINT format) {
  // The copy takes the new edges under DT_CALCRECT, so here only the returned height reaches the
  // caller.
  CRect copy = rectangle;
  return DrawText(text, copy, format);
}

void CDCEx::TextOut(LONG x, LONG y, const CString& text) {
  CPoint at = scaled_output_ ? ScalePoint(x, y) : CPoint{x, y};
  std::size_t length = static_cast<std::size_t>(text.GetLength());
  // The filled cell is upright and would not match turned text, so text with an escapement gets no
  // background.
  if (canvas_.GetBackMode() == OPAQUE && canvas_.GetFont().lfEscapement == 0) {
    CSize size = canvas_.MeasureText(text.GetString(), length);
    canvas_.FillSolidRect(CRect{at.x, at.y, at.x + size.cx, at.y + size.cy}, canvas_.GetBackColour());
  }
  canvas_.DrawTextLine(at, text.GetString(), length);
}

CSize CDCEx::GetTextExtent(const CString& text) {
  CSize extent = MeasureDeviceLines(SplitLines(text, false), nullptr);
  if (!scaled_output_) return extent;
  return {static_cast<LONG>(static_cast<float>(extent.cx) / GetXFactor()),
          static_cast<LONG>(static_cast<float>(extent.cy) / GetYFactor())};
}

LONG CDCEx::GetLineHeight() {
  LONG height = canvas_.GetTextMetrics().height;
  return scaled_output_ ? static_cast<LONG>(static_cast<float>(height) / GetYFactor()) : height;
}

// Returns the previous operation so that the caller can put it back.
int CDCEx::SetRasterOperation(int operation) {
  int previous = canvas_.GetRasterOperation();
  canvas_.SetRasterOperation(operation);
  return previous;
}

void CDCEx::IntersectClip(const CRect& rectangle) {
  canvas_.IntersectClip(scaled_output_ ? ScaleRect(rectangle) : rectangle);
}

COLORREF CDCEx::ContrastColour(COLORREF colour) {
  int mean = (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
  return mean >= 128 ? kWhite : kBlack;
}

}  // namespace kelo::chart
