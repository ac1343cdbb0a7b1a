// CXGraphDataSerie: one curve of the chart: a point source drawn against
// one x axis and one y axis of its graph, with a pen, optional point
// markers, an optional filled area and a name.
//
// A curve shares its source (counted) and is copied by value; copies share
// the source. Drawing reduces the points to what the pixels can show: of
// the points that fall into one pixel column only the first, the lowest,
// the highest and the last are drawn, and stretches that lie wholly left
// or right of the plot are left out, so a curve of 100,000 points costs a
// few points per column. Points in order of x (the time of a record) are
// searched for the plot's first and last column, so that a zoomed curve
// touches only the points it shows.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "views/chart/model/polynomial_solver.h"
#include "views/chart/model/xgraph_data_points.h"
#include "views/chart/model/xgraph_data_points_memory.h"
#include "views/chart/model/xgraph_object_base.h"

namespace kelo::chart {

class CXGraphAxis;

class CXGraphDataSerie : public CXGraphObjectBase {
 public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kMarkerBox = 0;
  static constexpr int kMarkerSymbol = 1;
  static constexpr int kDrawLine = 0;
  static constexpr int kDrawCircles = 1;
  static constexpr SHORT kFillToBottom = -1;

  struct Segment {
    LONG x0, y0, x1, y1;
  };
  struct Statistics {
    double min_x, max_x, mean_x;
    double min_y, max_y, mean_y;
  };
  enum class MovingAverage { kSimple = 0, kLinear = 1, kExponential = 2, kTriangular = 3, kSine = 4 };

  CXGraphDataSerie();
  explicit CXGraphDataSerie(CXGraph* graph);

  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // Whether the source's points stand in order of x; the answer is kept
  // and only points added since are checked again.
  bool IsSortedByX();
  // The object base, the source's object record, then the curve's fields.
  bool Serialize(CArchive& ar) override;

  // The source's point, or a zero point without a source.
  CXGraphPoint* GetPoint(int index);
  int GetCount() const;

  // Draws the curve; DrawMarkers the markers along it (the graph calls it
  // when markers on curve is set).
  void Draw(CDCEx& dc) override;
  void DrawMarkers(CDCEx& dc);
  // The points that get a marker in a plot of that width: every
  // count / ((width / marker size) / 4)-th from point 0, every second when
  // that divides by 0 or gives 0.
  std::vector<int> MarkerIndices(int plot_width) const;
  // The index of the first cached segment of the last drawing within 2
  // pixels of the point, or -1.
  int HitTest(CPoint point) const;
  // Over the points first..last (clamped) that are no gaps; minimum =
  // largest double, maximum = lowest double and means 0 without such points.
  Statistics GetStatistics(int first, int last) const;

  // Derived curves over the points in memory; null when the source has
  // no points or the argument is out of range.
  CXGraphDataPointsPtr ComputeMovingAverage(MovingAverage kind, int period) const;
  CXGraphDataPointsPtr MovingAverageSimple(int period) const { return ComputeMovingAverage(MovingAverage::kSimple, period); }
  CXGraphDataPointsPtr MovingAverageLinear(int period) const { return ComputeMovingAverage(MovingAverage::kLinear, period); }
  CXGraphDataPointsPtr MovingAverageExponential(int period) const {
    return ComputeMovingAverage(MovingAverage::kExponential, period);
  }
  CXGraphDataPointsPtr MovingAverageTriangular(int period) const {
    return ComputeMovingAverage(MovingAverage::kTriangular, period);
  }
  CXGraphDataPointsPtr MovingAverageSine(int period) const { return ComputeMovingAverage(MovingAverage::kSine, period); }
  // The points a trend may add beyond the data: about one a pixel across
  // the widest screen or a page printed at 600 dpi. More cannot be told
  // apart on any chart and would only shrink the data to a sliver of it;
  // each curve's points are held in memory (16 bytes each).
  static constexpr int kMaxTrendExtraPoints = 10000;
  // Over the point number k = 1..N; a curve of one point gets no extra
  // points, since it has no spacing to continue with. Null for extra
  // points outside 0 .. kMaxTrendExtraPoints.
  CXGraphDataPointsPtr TrendLinear(int extra) const;
  CXGraphDataPointsPtr TrendCubic(int extra) const;
  // Null when the fit fails; the solver keeps the coefficients.
  CXGraphDataPointsPtr TrendPolynomial(int coefficients, int extra);
  const CPolynomialSolver& GetSolver() const { return solver_; }

  // Fields.
  CXGraphDataPoints* GetSource() const { return source_.Get(); }
  void SetSource(CXGraphDataPoints* source) { source_ = source; }
  BYTE GetGroupValue() const { return group_value_; }
  void SetGroupValue(BYTE value) { group_value_ = value; }
  int GetFirstIndex() const { return first_index_; }
  int GetLastIndex() const { return last_index_; }
  void SetIndexRange(int first, int last) {
    first_index_ = first;
    last_index_ = last;
  }
  int GetXAxis() const { return x_axis_; }
  void SetXAxis(int index) { x_axis_ = index; }
  int GetYAxis() const { return y_axis_; }
  void SetYAxis(int index) { y_axis_ = index; }
  int GetOwnIndex() const { return own_index_; }
  void SetOwnIndex(int index) { own_index_ = index; }
  int GetLineWidth() const { return line_width_; }
  void SetLineWidth(int width) { line_width_ = width; }
  int GetFillStyle() const { return fill_style_; }
  void SetFillStyle(int style) { fill_style_ = style; }
  int GetMarkerStyle() const { return marker_style_; }
  void SetMarkerStyle(int style) { marker_style_ = style; }
  int GetMarkerSymbol() const { return marker_symbol_; }
  void SetMarkerSymbol(int symbol) { marker_symbol_ = symbol; }
  int GetMarkerSize() const { return marker_size_; }
  void SetMarkerSize(int size) { marker_size_ = size; }
  int GetLineStyle() const { return line_style_; }
  void SetLineStyle(int style) { line_style_ = style; }
  bool IsShowMarkers() const { return markers_on_curve_; }
  void SetShowMarkers(bool on) { markers_on_curve_ = on; }
  bool IsFill() const { return fill_; }
  void SetFill(bool on) { fill_ = on; }
  bool IsFillTransparent() const { return fill_transparent_; }
  void SetFillTransparent(bool on) { fill_transparent_ = on; }
  COLORREF GetFillColour() const { return fill_colour_; }
  void SetFillColour(COLORREF colour) { fill_colour_ = colour; }
  int GetDrawStyle() const { return draw_style_; }
  void SetDrawStyle(int style) { draw_style_ = style; }
  SHORT GetFillPartner() const { return fill_partner_; }
  void SetFillPartner(SHORT partner) { fill_partner_ = partner; }
  void SetFill(bool on, SHORT partner) {
    fill_ = on;
    fill_partner_ = partner;
  }
  const CString& GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }
  const std::vector<Segment>& GetSegments() const { return segments_; }

 private:
  // The curve's points in device units of the context, reduced per pixel
  // column and cut into runs at stretches outside the plot's columns.
  std::vector<std::vector<CPoint>> ReducedRuns(CDCEx& dc, LONG plot_left, LONG plot_right);
  void DrawRuns(CDCEx& dc, const std::vector<std::vector<CPoint>>& runs, const CRect& device_plot);
  void DrawFill(CDCEx& dc, const std::vector<std::vector<CPoint>>& runs, const CRect& device_plot);
  const CXGraphAxis* XAxis() const;
  const CXGraphAxis* YAxis() const;

  CXGraphDataPointsPtr source_;
  BYTE group_value_ = 0;
  int first_index_ = 0;
  int last_index_ = 0;
  int x_axis_ = 0;
  int y_axis_ = 0;
  int own_index_ = 0;
  int line_width_ = 1;
  int fill_style_ = kFillSolid;
  int marker_style_ = kMarkerBox;
  int marker_symbol_ = 0;
  int marker_size_ = 10;
  int line_style_ = PS_SOLID;
  bool markers_on_curve_ = false;
  bool fill_ = false;
  bool fill_transparent_ = true;
  COLORREF fill_colour_ = kWhite;
  int draw_style_ = kDrawLine;
  SHORT fill_partner_ = 1;
  CString name_;
  std::vector<Segment> segments_;
  CPolynomialSolver solver_;
  // What IsSortedByX found for which source and how many of its points.
  const CXGraphDataPoints* checked_source_ = nullptr;
  int checked_count_ = 0;
  bool sorted_by_x_ = true;
};

}  // namespace kelo::chart
