// The drawing and the layout measures of CXGraphAxis.
#include <algorithm>
#include <cmath>

#include "views/chart/model/back_mode_selector.h"
#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/marker_painter.h"
#include "views/chart/model/measuring_canvas.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_axis.h"

namespace kelo::chart {
namespace {

// Cap on the ticks of a linear axis. A range that would need more gets none at all, not a
// shortened set.
constexpr double kMaxTicks = 10000.0;
constexpr int kMaxDecades = 400;
constexpr LONG kHitHalfWidth = 5;

// Works on a copy, so the caption itself keeps its blanks. A caption of nothing but blanks counts
// as none and takes no room in the layout.
bool IsBlank(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  return trimmed.IsEmpty();
}

}  // namespace

int CXGraphAxis::OwnIndex() const { return graph_ ? graph_->IndexOfAxis(this) : -1; }

// Returns the tick values in rising order and fills labelled with one flag for each, so both can
// be walked with the same index. Both come back empty when the range or step allows no ticks.
std::vector<double> CXGraphAxis::TickValues(bool logarithmic, std::vector<bool>* labelled) const {
  std::vector<double> values;
  labelled->clear();
  // Written as a negation so that a NaN limit is refused along with a reversed range. The infinity
  // test keeps the loops below from running over an endless span.
  if (!(display_min_ <= display_max_) || std::isinf(display_max_ - display_min_)) return values;
  if (logarithmic) {
    if (display_min_ <= 0.0) return values;
    int first = static_cast<int>(std::floor(std::log10(display_min_)));
    int last = static_cast<int>(std::ceil(std::log10(display_max_)));
    // Doubles can span more than 600 decades, so a positive range may still be too wide to draw.
    if (last - first > kMaxDecades) return values;
    // Each decade offers its multiples 1 to 9, and only the power of ten gets a label. For 20 to
    // 300 the exponents run from 1 to 3; the ticks kept are 20 to 90, 100, 200 and 300, and only
    // 100 is labelled.
    for (int exponent = first; exponent <= last; ++exponent) {
      double decade = std::pow(10.0, exponent);
      for (int k = 1; k <= 9; ++k) {
        double value = k * decade;
        // The relative tolerance keeps a tick that lies on a limit but was rounded just past it.
        if (value < display_min_ * (1.0 - 1e-12) || value > display_max_ * (1.0 + 1e-12)) continue;
        values.push_back(value);
        labelled->push_back(k == 1);
      }
    }
    return values;
  }
  // The loop below ends only because a positive step carries the value past the maximum, so zero,
  // negative and NaN steps must leave here.
  if (!(step_ > 0.0) || (display_max_ - display_min_) / step_ > kMaxTicks) return values;
  bool numeric_x = orientation_ == kX && !date_time_;
  double last_labelled = 0.0;
  for (int i = 0;; ++i) {
    // Multiplied out from the index, not summed up, so rounding errors don't grow along the axis.
    double value = display_min_ + i * step_;
    // Without the slack the last tick could get lost: for 0 to 0.3 in steps of 0.1, the third
    // product is slightly more than 0.3.
    if (value > display_max_ + step_ * 1e-9) break;
    bool label = true;
    // On a numeric x axis ticks within one whole number share one label.
    if (numeric_x && i > 0 && std::floor(value) == std::floor(last_labelled)) label = false;
    // Moves on only with a printed label. From 0 to 2 in steps of 0.5, a numeric x axis labels 0,
    // 1 and 2, while 0.5 and 1.5 get a bare tick.
    if (label) last_labelled = value;
    values.push_back(value);
    labelled->push_back(label);
  }
  return values;
}

// Automatic ticks are renewed first, as DrawAxis does, so that the labels measured fit the range
// about to be drawn. Of the labels only the two at the range's ends are measured. Labels and
// caption overlap in width, so the wider of them counts, not their sum.
LONG CXGraphAxis::MeasureWidth(CDCEx& dc) {
  if (auto_scale_) ComputeTicks(dc);
  LONG labels = 0;
  {
    CFontSelector font(label_font_, dc);
    // A reversed range has no limits worth formatting; the width of one digit is reserved.
    if (display_min_ > display_max_) {
      labels = dc.GetTextExtent("0").cx;
    } else {
      labels = std::max(dc.GetTextExtent(FormatLabel(display_min_)).cx, dc.GetTextExtent(FormatLabel(display_max_)).cx);
    }
  }
  LONG title = 0;
  if (!IsBlank(caption_)) {
    CFontSelector font(caption_font_, dc);
    title = dc.GetTextExtent(caption_).cx + tick_length_ + (label_side_ == kLabelsLeft ? arrow_size_ : 0);
  }
  return std::max(labels + tick_length_, title);
}

LONG CXGraphAxis::MeasureHeight(CDCEx& dc) {
  LONG labels = 0;
  {
    CFontSelector font(label_font_, dc);
    labels = dc.GetLineHeight();
  }
  LONG title = 0;
  if (!IsBlank(caption_)) {
    CFontSelector font(caption_font_, dc);
    title = dc.GetLineHeight();
  }
  // Labels and caption are drawn from the same height below the axis line, so the taller one
  // decides.
  return tick_length_ + std::max(labels, title);
}

// Even a hidden axis must pass through DrawAxis, which sets the length, the margins and the hit
// rectangle that other code relies on.
void CXGraphAxis::Draw(CDCEx& dc) {
  if (!visible_) {
    // Laid out all the same, so that positions and pixels stay right.
    CMeasuringCanvas scratch(dc.Canvas());
    CDCEx hidden(scratch, dc.GetScreenResolution());
    hidden.SetScaledOutput(dc.IsScaledOutput());
    hidden.SetLowColour(dc.IsLowColour());
    DrawAxis(hidden);
    return;
  }
  DrawAxis(dc);
}

// The order matters: ticks settle the range, then margins and marker room settle length_, and only
// then may a value be turned into a pixel. Bands and value markers go first so that grid, ticks
// and labels lie over them.
void CXGraphAxis::DrawAxis(CDCEx& dc) {
  if (auto_scale_) ComputeTicks(dc);
  bool blank_caption = IsBlank(caption_);
  CSize caption_size;
  if (!blank_caption) {
    CFontSelector font(caption_font_, dc);
    caption_size = dc.GetTextExtent(caption_);
  }
  if (orientation_ == kY) {
    start_margin_ = 2.0 * arrow_size_;
    // Only measured here, since the boxes' room has to be known before the length is.
    marker_area_ = DrawCurveMarkers(dc, true);
    if (!blank_caption) start_margin_ += caption_size.cy;
    // With a plot from 0 to 300, arrow size 5, a caption 14 high and one row of boxes of 10, the
    // margin is 24 and the length 300 - 34 = 266. The lower bound of 1 keeps the length positive
    // in a plot smaller than its margins.
    length_ = std::max<LONG>(1, static_cast<LONG>(plot_.bottom - (plot_.top + start_margin_ + marker_area_)));
  } else {
    start_margin_ = 4.0 * arrow_size_;
    marker_area_ = DrawCurveMarkers(dc, true);
    if (!blank_caption) start_margin_ += caption_size.cx;
    LONG right_end = static_cast<LONG>(plot_.right - marker_area_);
    length_ = std::max<LONG>(1, static_cast<LONG>(right_end - position_x_ - start_margin_));
  }

  DrawColourBands(dc);
  DrawValueMarkers(dc);
  DrawCurveMarkers(dc, false);

  COLORREF background = dc.IsLowColour() || !graph_ ? kWhite : graph_->GetFrameColour();
  dc.SetBackColour(background);
  CBackModeSelector opaque(OPAQUE, dc);
  // Has to follow the bands and value markers, which leave their own text colour in the context.
  dc.SetTextColour(dc.IsLowColour() ? kBlack : label_colour_);

  if (orientation_ == kY) {
    LONG top = static_cast<LONG>(plot_.top + marker_area_);
    if (!blank_caption && label_side_ != kLabelsUnplaced) {
      CFontSelector font(caption_font_, dc);
      LONG x = label_side_ == kLabelsLeft ? position_x_ - tick_length_ - caption_size.cx : position_x_ + tick_length_;
      dc.TextOut(x, top, caption_);
    }
    DrawTicksY(dc, !IsLinear());
  } else {
    if (!blank_caption) {
      CFontSelector font(caption_font_, dc);
      LONG right_end = static_cast<LONG>(plot_.right - marker_area_);
      dc.TextOut(right_end - caption_size.cx, position_y_ + tick_length_, caption_);
    }
    DrawTicksX(dc, !IsLinear());
  }
  DrawLine(dc);
}

void CXGraphAxis::DrawTicksY(CDCEx& dc, bool logarithmic) {
  // Until the graph has chosen a side there is no place for labels or ticks; DrawLine still draws
  // the axis.
  if (label_side_ == kLabelsUnplaced) return;
  std::vector<bool> labelled;
  std::vector<double> values = TickValues(logarithmic, &labelled);
  COLORREF grid_colour = dc.IsLowColour() ? kBlack : grid_colour_;
  CFontSelector font(label_font_, dc);
  bool left = label_side_ == kLabelsLeft;
  std::vector<CPoint> lines;
  lines.reserve(values.size() * 2);
  for (std::size_t i = 0; i < values.size(); ++i) {
    LONG y = PixelOf(values[i]);
    if (labelled[i]) {
      CString text = FormatLabel(values[i]);
      CSize size = dc.GetTextExtent(text);
      LONG x = left ? position_x_ - tick_length_ - size.cx : position_x_ + tick_length_;
      dc.TextOut(x, y - size.cy / 2, text);
    }
    LONG from = left ? position_x_ - tick_length_ : position_x_ + tick_length_;
    // With the grid on, the line runs on to the far side of the plot. A tick at the plot's bottom
    // edge stays short.
    LONG to = grid_ && y < plot_.bottom ? (left ? plot_.right : plot_.left) : position_x_;
    // Two points in a row make one segment, so each value must add exactly two.
    lines.push_back({from, y});
    lines.push_back({to, y});
  }
  // Ticks and grid lines go out as one family: on a page or a bitmap one
  // path draws far faster than a line each.
  CPenSelector pen(grid_colour, 1, dc, grid_style_);
  // The caller has set an opaque background, which would fill the gaps of a dotted pen.
  CBackModeSelector transparent(TRANSPARENT, dc);
  dc.Segments(lines);
}

void CXGraphAxis::DrawTicksX(CDCEx& dc, bool logarithmic) {
  std::vector<bool> labelled;
  std::vector<double> values = TickValues(logarithmic, &labelled);
  COLORREF grid_colour = dc.IsLowColour() ? kBlack : grid_colour_;
  CFontSelector font(label_font_, dc);
  std::vector<CPoint> lines;
  lines.reserve(values.size() * 2);
  for (std::size_t i = 0; i < values.size(); ++i) {
    LONG x = PixelOf(values[i]);
    if (labelled[i]) {
      CString text = FormatLabel(values[i]);
      CSize size = dc.GetTextExtent(text);
      dc.TextOut(x - size.cx / 2, position_y_ + tick_length_, text);
    }
    lines.push_back({x, position_y_ + tick_length_});
    // At the plot's left edge only the short tick is drawn, not a grid line.
    lines.push_back({x, grid_ && x > plot_.left ? plot_.top : position_y_});
  }
  CPenSelector pen(grid_colour, 1, dc, grid_style_);
  CBackModeSelector transparent(TRANSPARENT, dc);
  dc.Segments(lines);
}

void CXGraphAxis::DrawLine(CDCEx& dc) {
  CPenSelector pen(dc.IsLowColour() ? kBlack : colour_, 1, dc);
  if (orientation_ == kY) {
    LONG top = static_cast<LONG>(plot_.top + marker_area_);
    dc.MoveTo(position_x_, position_y_);
    dc.LineTo(position_x_, top);
    // The arrow head is built from rows that widen by one pixel on both sides. LineTo leaves out
    // its end point, hence the + 1: row 0 is one pixel wide, row 4 nine.
    for (LONG k = 0; k < arrow_size_; ++k) {
      dc.MoveTo(position_x_ - k, top + k);
      dc.LineTo(position_x_ + k + 1, top + k);
    }
    // Renewed at each drawing, so the rectangle follows the layout; the focus frame below uses it.
    rect_ = CRect{position_x_ - kHitHalfWidth, top, position_x_ + kHitHalfWidth, position_y_};
  } else {
    LONG right_end = static_cast<LONG>(plot_.right - marker_area_);
    dc.MoveTo(position_x_, position_y_);
    dc.LineTo(right_end, position_y_);
    for (LONG k = 0; k < arrow_size_; ++k) {
      dc.MoveTo(right_end - k, position_y_ - k);
      dc.LineTo(right_end - k, position_y_ + k + 1);
    }
    rect_ = CRect{position_x_, position_y_ - kHitHalfWidth, right_end, position_y_ + kHitHalfWidth};
  }
  if (selected_) dc.DrawFocusRect(rect_);
}

// Pixels fall as values rise on a y axis, so the ends are sorted first. Right and bottom are
// exclusive; the + 1 keeps the pixel of the range's own limit inside.
CRect CXGraphAxis::ShownArea() const {
  const LONG low = PixelOf(display_min_);
  const LONG high = PixelOf(display_max_);
  CRect shown = orientation_ == kY ? CRect{plot_.left, std::min(low, high), plot_.right, std::max(low, high) + 1}
                                   : CRect{std::min(low, high), plot_.top, std::max(low, high) + 1, plot_.bottom};
  return shown.Intersect(plot_);
}

void CXGraphAxis::DrawColourBands(CDCEx& dc) {
  // The plot reaches past the shown range by the arrow's margin: a band
  // beyond the range must not show there.
  const CRect shown = ShownArea();
  for (const ColourBand& band : bands_) {
    LONG a = PixelOf(band.from);
    LONG b = PixelOf(band.to);
    CRect area = orientation_ == kY ? CRect{plot_.left, std::min(a, b), plot_.right, std::max(a, b)}
                                    : CRect{std::min(a, b), plot_.top, std::max(a, b), plot_.bottom};
    // A band of 80 to 150 on a range of 0 to 100 is painted from 80 to 100 only. One wholly
    // outside, or with both ends on one pixel, becomes empty and is skipped, text included.
    area = area.Intersect(shown);
    if (area.IsRectEmpty()) continue;
    if (band.style == kFillSolid && band.colour == band.second_colour) {
      dc.FillSolidRect(area, band.colour);
    } else {
      // A solid band of two colours has no fill of its own: its frame shows
      // where it lies.
      CPenSelector pen(band.colour, 1, dc);
      if (band.style >= HS_HORIZONTAL && band.style <= HS_DIAGCROSS) {
        CBrushSelector brush(band.colour, band.style, dc);
        CBackModeSelector transparent(TRANSPARENT, dc);
        dc.Rectangle(area);
      } else {
        CBrushSelector brush(dc);
        dc.Rectangle(area);
      }
    }
    if (band.text.IsEmpty()) continue;
    CRect inner = area;
    inner.DeflateRect(2, 2);
    CFontSelector font(CQuickFont("Arial", 12, FW_BOLD), dc);
    CBackModeSelector transparent(TRANSPARENT, dc);
    dc.SetTextColour(dc.IsLowColour() ? kBlack : label_colour_);
    dc.DrawText(band.text, inner, DT_LEFT | DT_SINGLELINE);
  }
}

void CXGraphAxis::DrawValueMarkers(CDCEx& dc) {
  const CRect shown = ShownArea();
  for (const ValueMarker& marker : markers_) {
    if (!marker.visible) continue;
    LONG p = PixelOf(marker.value);
    // Half-open like the rectangle, so a marker exactly on either limit of the range is still
    // drawn.
    bool inside = orientation_ == kY ? p >= shown.top && p < shown.bottom : p >= shown.left && p < shown.right;
    if (!inside) continue;
    COLORREF colour = dc.IsLowColour() ? kBlack : marker.colour;
    {
      CPenSelector pen(colour, marker.pen_width, dc, marker.pen_style);
      if (orientation_ == kY) {
        dc.MoveTo(plot_.left, p);
        dc.LineTo(plot_.right, p);
      } else {
        dc.MoveTo(p, plot_.bottom);
        dc.LineTo(p, plot_.top);
      }
    }
    CFontSelector font(marker.font, dc);
    CBackModeSelector transparent(TRANSPARENT, dc);
    dc.SetTextColour(colour);
    LONG height = dc.GetLineHeight();
    if (marker.show_value) {
      CString value = FormatLabel(marker.value);
      value.Trim();
      if (orientation_ == kY) {
        dc.TextOut(plot_.left + 2, p - height, value);
      } else {
        dc.TextOut(p + 1, plot_.bottom - 2, value);
      }
    }
    if (marker.text.IsEmpty()) continue;
    LONG width = dc.GetTextExtent(marker.text).cx;
    if (orientation_ == kY) {
      dc.TextOut(plot_.right - width - 2, p - height, marker.text);
    } else {
      dc.TextOut(p + 1, plot_.top + width + 2, marker.text);
    }
  }
}

// DrawAxis calls this twice, first for the room and later to draw; both calls take the same path
// to the area, so the boxes match the room kept for them.
LONG CXGraphAxis::DrawCurveMarkers(CDCEx& dc, bool measure_only) {
  if (!show_curve_markers_ || !graph_) return 0;
  int own = OwnIndex();
  std::vector<int> curves;
  for (int i = 0; i < graph_->GetCurveCount(); ++i) {
    const CXGraphDataSerie& curve = graph_->GetCurve(i);
    if (!curve.IsVisible()) continue;
    if ((orientation_ == kX ? curve.GetXAxis() : curve.GetYAxis()) == own) curves.push_back(i);
  }
  LONG box = marker_box_size_;
  LONG count = static_cast<LONG>(curves.size());
  // A y axis stacks rows of three, an x axis columns of two plus one spare column. Four curves
  // with a box of 10 take 20 on a y axis and 30 on an x axis. Without curves the y axis takes
  // nothing, the x axis one box.
  LONG area = orientation_ == kY ? (count + 2) / 3 * box : std::max(((count + 1) / 2 + 1) * box, box);
  if (measure_only) return area;

  for (LONG i = 0; i < count; ++i) {
    const CXGraphDataSerie& curve = graph_->GetCurve(curves[static_cast<std::size_t>(i)]);
    LONG x = 0;
    LONG y = 0;
    if (orientation_ == kY) {
      LONG column = i % 3;
      // Columns grow from the axis line towards the label side.
      LONG centre = position_x_ + (label_side_ == kLabelsRight ? column * box : -column * box);
      x = centre - box / 2;
      y = plot_.top + (i / 3) * box;
    } else {
      // Columns fill from the right end leftwards, the even box above the axis line and the odd
      // one below it.
      x = plot_.right - (i / 2 + 1) * box;
      y = position_y_ - box + (i % 2) * box;
    }
    if (curve.GetMarkerStyle() == CXGraphDataSerie::kMarkerSymbol) {
      CMarkerPainter::Draw(dc, curve.GetMarkerSymbol(), x, y, box, curve.GetColour());
      continue;
    }
    // The number is the curve's place among all curves of the graph, counted from 1, not its place
    // at this axis.
    CMarkerPainter::DrawNumberBox(dc, CRect{x, y, x + box, y + box}, curves[static_cast<std::size_t>(i)] + 1,
                                  curve.GetColour());
  }
  return area;
}

}  // namespace kelo::chart
