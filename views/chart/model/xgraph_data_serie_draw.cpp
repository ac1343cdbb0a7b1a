#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "views/chart/model/back_mode_selector.h"
#include "views/chart/model/brush_selector.h"
#include "views/chart/model/marker_painter.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_serie.h"

namespace kelo::chart {
namespace {

// Pixel coordinates far outside any device, so that a value at the edge of
// a double's range still converts to a LONG without overflowing.
constexpr double kPixelLimit = 1 << 28;

LONG ToPixel(double position) {
  if (std::isnan(position)) return 0;
  return static_cast<LONG>(std::clamp(position, -kPixelLimit, kPixelLimit));
}

// ToPixel(scale.Position(value) * factor) for a point's x and y side by
// side, to the bit, for linear scales of ranges that are neither 0 nor NaN,
// without a branch on the values. Each step is one instruction for the
// pair, the very same IEEE operation lane by lane; the divisions are what
// a whole curve's drawing waits on, and paired there are half as many.
using CValuePair = double __attribute__((vector_size(16)));
using CPixelPair = LONG __attribute__((vector_size(8)));

// One CPixelScale and factor in each lane: x's first, y's second.
struct CPairScale {
  CValuePair low;
  CValuePair length;
  CValuePair range;
  CValuePair origin;
  CValuePair direction;
  CValuePair factor;
};

CPixelPair LinearPixels(CValuePair value, const CPairScale& scale) {
  const CValuePair zero = {0.0, 0.0};
  const CValuePair low_limit = {-kPixelLimit, -kPixelLimit};
  const CValuePair high_limit = {kPixelLimit, kPixelLimit};
  CValuePair offset = (value - scale.low) * scale.length / scale.range;
  offset = offset == offset ? offset : zero;
  CValuePair position = (scale.origin + scale.direction * offset) * scale.factor;
  position = position == position ? position : zero;
  position = position < low_limit ? low_limit : position;
  position = high_limit < position ? high_limit : position;
  return __builtin_convertvector(position, CPixelPair);
}

bool IsLinearWithRange(const CXGraphAxis::CPixelScale& scale) {
  return scale.linear && scale.range != 0.0 && !std::isnan(scale.range);
}

// The scales and factors of one drawing, from values to device pixels.
struct CDeviceScales {
  CXGraphAxis::CPixelScale x;
  CXGraphAxis::CPixelScale y;
  double x_factor;
  double y_factor;
};

// Points first .. first + count - 1 of the source as device pixels, and
// whether each is a gap. Points the source holds in memory are read
// without a call each, and on linear scales without a branch on their
// values: most of a whole curve's drawing is this conversion.
void ConvertBatch(CXGraphDataPoints& source, int first, int count, const CDeviceScales& scales, CPoint* pixels,
                  bool* gaps) {
  auto convert = [&](int k, const CXGraphPoint& value) {
    gaps[k] = value.IsGap();
    pixels[k] = {ToPixel(scales.x.Position(value.x) * scales.x_factor),
                 ToPixel(scales.y.Position(value.y) * scales.y_factor)};
  };
  const CXGraphPoint* points = source.PointsInMemory(first, count);
  if (points && IsLinearWithRange(scales.x) && IsLinearWithRange(scales.y)) {
    const CPairScale pair{{scales.x.low, scales.y.low},         {scales.x.length, scales.y.length},
                          {scales.x.range, scales.y.range},     {scales.x.origin, scales.y.origin},
                          {scales.x.direction, scales.y.direction}, {scales.x_factor, scales.y_factor}};
    for (int k = 0; k < count; ++k) {
      const CXGraphPoint& value = points[k];
      gaps[k] = !(std::abs(value.y) <= std::numeric_limits<double>::max());  // IsGap
      const CPixelPair pixel = LinearPixels(CValuePair{value.x, value.y}, pair);
      pixels[k] = {pixel[0], pixel[1]};
    }
  } else if (points) {
    for (int k = 0; k < count; ++k) convert(k, points[k]);
  } else {
    for (int k = 0; k < count; ++k) convert(k, *source.GetPoint(first + k));
  }
}

// Keeps of every pixel column's points the first, the lowest, the highest
// and the last, in the order they came, so that the drawn line covers the
// same pixels as the full one. A column's points share their x, so only
// their y is kept, and the lowest and highest are taken without a branch
// on the curve's ups and downs, which no predictor follows.
class CColumnReducer {
 public:
  explicit CColumnReducer(std::vector<CPoint>& out) : out_(out) {}

  void Add(CPoint point) {
    if (count_ > 0 && point.x != x_) Flush();
    if (count_ == 0) {
      x_ = point.x;
      first_y_ = low_y_ = high_y_ = last_y_ = point.y;
      low_order_ = high_order_ = 0;
    } else {
      const bool lower = point.y < low_y_;
      const bool higher = point.y > high_y_;
      low_y_ = lower ? point.y : low_y_;
      low_order_ = lower ? count_ : low_order_;
      high_y_ = higher ? point.y : high_y_;
      high_order_ = higher ? count_ : high_order_;
      last_y_ = point.y;
    }
    ++count_;
  }

  // The same as Add of each point in turn, with a column's state held in
  // registers while its points come: through the members, every point
  // would wait on the store of the one before.
  void AddAll(const CPoint* points, int count) {
    for (int k = 0; k < count;) {
      if (count_ > 0 && points[k].x != x_) Flush();
      if (count_ == 0) Add(points[k++]);
      LONG low = low_y_;
      LONG high = high_y_;
      int low_order = low_order_;
      int high_order = high_order_;
      int added = count_;
      for (; k < count && points[k].x == x_; ++k, ++added) {
        const LONG y = points[k].y;
        if (y < low) {
          low = y;
          low_order = added;
        }
        if (y > high) {
          high = y;
          high_order = added;
        }
      }
      low_y_ = low;
      high_y_ = high;
      low_order_ = low_order;
      high_order_ = high_order;
      count_ = added;
      last_y_ = points[k - 1].y;
    }
  }

  void Flush() {
    if (count_ == 0) return;
    Emit(first_y_);
    if (low_order_ <= high_order_) {
      Emit(low_y_);
      Emit(high_y_);
    } else {
      Emit(high_y_);
      Emit(low_y_);
    }
    Emit(last_y_);
    count_ = 0;
  }

 private:
  void Emit(LONG y) {
    const CPoint point{x_, y};
    if (!out_.empty() && out_.back() == point) return;
    out_.push_back(point);
  }

  std::vector<CPoint>& out_;
  int count_ = 0;
  LONG x_ = 0;
  LONG first_y_ = 0;
  LONG low_y_ = 0;
  LONG high_y_ = 0;
  LONG last_y_ = 0;
  int low_order_ = 0;
  int high_order_ = 0;
};

// Whether none of the points is a gap and all lie within the plot's
// columns: the common case, in which every point goes to the reducer.
bool AllShown(const CPoint* pixels, const bool* gaps, int count, LONG left, LONG right) {
  bool shown = true;
  for (int k = 0; k < count; ++k) shown &= !gaps[k] & (pixels[k].x >= left) & (pixels[k].x < right);
  return shown;
}

int SideOf(LONG x, LONG left, LONG right) {
  if (x < left) return -1;
  if (x >= right) return 1;
  return 0;
}

// The first index whose pixel is at or beyond the column, over points in
// order of x (pixels grow with x on every x axis).
template <class PixelOfIndex>
int FirstAtOrBeyond(int count, LONG column, PixelOfIndex pixel_of) {
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (pixel_of(middle) < column) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace

bool CXGraphDataSerie::IsSortedByX() {
  const int count = GetCount();
  if (checked_source_ != source_.Get() || count < checked_count_) {
    checked_source_ = source_.Get();
    checked_count_ = 0;
    sorted_by_x_ = true;
  }
  for (int i = std::max(checked_count_, 1); sorted_by_x_ && i < count; ++i) {
    // A NaN compares false both ways and so counts as out of order.
    if (!(source_->GetPoint(i)->x >= source_->GetPoint(i - 1)->x)) sorted_by_x_ = false;
  }
  checked_count_ = count;
  return sorted_by_x_;
}

std::vector<std::vector<CPoint>> CXGraphDataSerie::ReducedRuns(CDCEx& dc, LONG plot_left, LONG plot_right) {
  std::vector<std::vector<CPoint>> runs;
  const CXGraphAxis* x_axis = XAxis();
  const CXGraphAxis* y_axis = YAxis();
  const int count = GetCount();
  if (!x_axis || !y_axis || count == 0) return runs;
  const double x_factor = dc.IsScaledOutput() ? dc.GetXFactor() : 1.0;
  const double y_factor = dc.IsScaledOutput() ? dc.GetYFactor() : 1.0;

  // The scales are fixed while the curve is drawn: one conversion per point
  // without a call into the axis.
  const CXGraphAxis::CPixelScale x_scale = x_axis->PixelScale();
  const CXGraphAxis::CPixelScale y_scale = y_axis->PixelScale();
  auto column_of = [&](int i) { return ToPixel(x_scale.Position(source_->GetPoint(i)->x) * x_factor); };
  int first = 0;
  int last = count - 1;
  if (IsSortedByX()) {
    // One point on either side of the plot carries the line to its edge.
    first = std::max(FirstAtOrBeyond(count, plot_left, column_of) - 1, 0);
    last = std::min(FirstAtOrBeyond(count, plot_right, column_of), count - 1);
  }

  runs.emplace_back();
  auto reducer = std::make_unique<CColumnReducer>(runs.back());
  int previous_side = 2;
  bool holding = false;
  CPoint held;
  // Points are converted a batch at a time, apart from the reduction: its
  // branches on the curve's ups and downs would stall each conversion.
  constexpr int kBatch = 512;
  const CDeviceScales scales{x_scale, y_scale, x_factor, y_factor};
  std::array<CPoint, kBatch> pixels;
  std::array<bool, kBatch> gaps;
  for (int batch = first; batch <= last; batch += kBatch) {
    const int size = std::min(kBatch, last - batch + 1);
    ConvertBatch(*source_, batch, size, scales, pixels.data(), gaps.data());
    if (!holding && AllShown(pixels.data(), gaps.data(), size, plot_left, plot_right)) {
      reducer->AddAll(pixels.data(), size);
      previous_side = 0;
      continue;
    }
    for (int k = 0; k < size; ++k) {
      if (gaps[k]) {
        // The line breaks: what follows starts a run of its own.
        reducer->Flush();
        if (!runs.back().empty()) {
          runs.emplace_back();
          reducer = std::make_unique<CColumnReducer>(runs.back());
        }
        holding = false;
        previous_side = 2;
        continue;
      }
      const CPoint point = pixels[k];
      const int side = SideOf(point.x, plot_left, plot_right);
      if (side != 0 && side == previous_side) {
        // Neither this point nor the line to it shows: only the last point
        // of the stretch is needed, for the line back into the plot.
        held = point;
        holding = true;
        continue;
      }
      if (holding) {
        reducer->Flush();
        runs.emplace_back();
        reducer = std::make_unique<CColumnReducer>(runs.back());
        reducer->Add(held);
        holding = false;
      }
      reducer->Add(point);
      previous_side = side;
    }
  }
  reducer->Flush();
  return runs;
}

void CXGraphDataSerie::Draw(CDCEx& dc) {
  segments_.clear();
  if (!source_ || !graph_) return;
  CRect device_plot = dc.IsScaledOutput() ? dc.ScaleRect(graph_->GetPlotRect()) : graph_->GetPlotRect();
  std::vector<std::vector<CPoint>> runs = ReducedRuns(dc, device_plot.left, device_plot.right);
  if (runs.empty()) return;

  COLORREF colour = colour_;
  if (dc.IsLowColour()) {
    colour = kBlack;
  } else if (selected_) {
    colour = colour_ ^ 0xFFFFFF;
  }
  {
    CPenSelector pen(colour, line_width_, dc, line_style_);
    DrawRuns(dc, runs, device_plot);
  }
  if (fill_) DrawFill(dc, runs, device_plot);
}

void CXGraphDataSerie::DrawRuns(CDCEx& dc, const std::vector<std::vector<CPoint>>& runs, const CRect& device_plot) {
  CCanvas& canvas = dc.Canvas();
  const LONG radius = dc.IsScaledOutput() ? dc.ScaleX(line_width_) : line_width_;
  for (const std::vector<CPoint>& run : runs) {
    for (std::size_t i = 1; i < run.size(); ++i) {
      const CPoint& a = run[i - 1];
      const CPoint& b = run[i];
      const bool inside = (a.x >= device_plot.left && a.x < device_plot.right) ||
                          (b.x >= device_plot.left && b.x < device_plot.right);
      if (a.x != b.x && inside) segments_.push_back({a.x, a.y, b.x, b.y});
    }
    if (draw_style_ == kDrawLine) {
      canvas.DrawPolyline(run.data(), run.size());
    } else if (draw_style_ == kDrawCircles) {
      for (const CPoint& p : run) canvas.DrawEllipse(CRect{p.x - radius, p.y - radius, p.x + radius, p.y + radius});
    }
  }
}

void CXGraphDataSerie::DrawFill(CDCEx& dc, const std::vector<std::vector<CPoint>>& runs, const CRect& device_plot) {
  std::vector<CPoint> polygon;
  for (const std::vector<CPoint>& run : runs) polygon.insert(polygon.end(), run.begin(), run.end());
  if (polygon.empty()) return;
  if (fill_partner_ == kFillToBottom) {
    const LONG first_x = polygon.front().x;
    polygon.push_back({polygon.back().x, device_plot.bottom});
    polygon.push_back({first_x, device_plot.bottom});
  } else {
    if (fill_partner_ < 0 || fill_partner_ >= graph_->GetCurveCount()) return;
    CXGraphDataSerie& partner = graph_->GetCurve(fill_partner_);
    std::vector<std::vector<CPoint>> partner_runs = partner.ReducedRuns(dc, device_plot.left, device_plot.right);
    for (auto run = partner_runs.rbegin(); run != partner_runs.rend(); ++run) {
      polygon.insert(polygon.end(), run->rbegin(), run->rend());
    }
  }
  const COLORREF colour = dc.IsLowColour() ? kBlack : fill_colour_;
  CBackModeSelector mode(fill_transparent_ ? TRANSPARENT : OPAQUE, dc);
  const int previous_operation = fill_transparent_ ? dc.SetRasterOperation(R2_NOTXORPEN) : -1;
  {
    CPenSelector pen(colour, 1, dc, PS_NULL);
    std::unique_ptr<CBrushSelector> brush = fill_style_ == kFillSolid
                                                ? std::make_unique<CBrushSelector>(colour, dc)
                                                : std::make_unique<CBrushSelector>(colour, fill_style_, dc);
    dc.Canvas().DrawPolygon(polygon.data(), polygon.size());
  }
  if (previous_operation >= 0) dc.SetRasterOperation(previous_operation);
}

void CXGraphDataSerie::DrawMarkers(CDCEx& dc) {
  if (!source_ || !graph_ || marker_size_ <= 0) return;
  const CXGraphAxis* x_axis = XAxis();
  const CXGraphAxis* y_axis = YAxis();
  if (!x_axis || !y_axis) return;
  const COLORREF colour = dc.IsLowColour() ? kBlack : colour_;
  const LONG half = marker_size_ / 2;
  for (int i : MarkerIndices(graph_->GetPlotRect().Width())) {
    const CXGraphPoint& value = *source_->GetPoint(i);
    if (value.IsGap()) continue;
    const LONG x = x_axis->PixelOf(value.x);
    const LONG y = y_axis->PixelOf(value.y);
    if (marker_style_ == kMarkerSymbol) {
      CMarkerPainter::Draw(dc, marker_symbol_, x - half, y - half, marker_size_, colour);
    } else {
      CMarkerPainter::DrawNumberBox(dc, CRect{x - half, y - half, x - half + marker_size_, y - half + marker_size_},
                                    own_index_ + 1, colour);
    }
  }
}

std::vector<int> CXGraphDataSerie::MarkerIndices(int plot_width) const {
  std::vector<int> indices;
  const int count = GetCount();
  if (marker_size_ <= 0) return indices;
  const int per_width = (plot_width / marker_size_) / 4;
  int every = per_width > 0 ? count / per_width : 2;
  if (every <= 0) every = 2;
  for (int i = 0; i < count; i += every) indices.push_back(i);
  return indices;
}

}  // namespace kelo::chart
