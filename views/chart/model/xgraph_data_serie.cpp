/*
 * Gives a curve its point access, hit testing, statistics and archive record, while the points
 * themselves stay in the shared source. Count and points are fetched from the source at each call,
 * and a curve without one acts as empty. HitTest works on the segments that the last Draw left, so
 * it finds nothing before a drawing.
 */
#include "views/chart/model/xgraph_data_serie.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "views/chart/model/archive.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_engine.h"
#include "views/chart/model/xgraph_data_points_storage.h"

namespace kelo::chart {
namespace {

constexpr CClassEntry kSourceClasses[] = {
    {&CXGraphDataPointsMemory::kRuntimeClass, &CXGraphDataPointsMemory::Create},
    {&CXGraphDataPointsStorage::kRuntimeClass, &CXGraphDataPointsStorage::Create},
};

}  // namespace

const CRuntimeClass CXGraphDataSerie::kRuntimeClass = {"CXGraphDataSerie", 1};

CXGraphDataSerie::CXGraphDataSerie() {
  colour_ = kBlack;
  name_ = " ";
}

CXGraphDataSerie::CXGraphDataSerie(CXGraph* graph) : CXGraphObjectBase(graph) {
  colour_ = kBlack;
  name_ = " ";
}

CXGraphPoint* CXGraphDataSerie::GetPoint(int index) {
  static thread_local CXGraphPoint zero;
  if (!source_) {
    zero = CXGraphPoint();
    return &zero;
  }
  return source_->GetPoint(index);
}

int CXGraphDataSerie::GetCount() const { return source_ ? source_->GetCount() : 0; }

const CXGraphAxis* CXGraphDataSerie::XAxis() const {
  // An index the graph does not have gives null, so callers must check the result before they use
  // the axis.
  if (!graph_ || x_axis_ < 0 || x_axis_ >= graph_->GetXAxisCount()) return nullptr;
  return &graph_->GetXAxis(x_axis_);
}

const CXGraphAxis* CXGraphDataSerie::YAxis() const {
  if (!graph_ || y_axis_ < 0 || y_axis_ >= graph_->GetYAxisCount()) return nullptr;
  return &graph_->GetYAxis(y_axis_);
}

int CXGraphDataSerie::HitTest(CPoint point) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    CRect box{std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1), std::max(s.y0, s.y1)};
    // The box confines the hit to the segment's own stretch, since the distance below is to the
    // endless line through it; the margin lets level and upright segments be hit from the side.
    box.InflateRect(2, 2);
    if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom) continue;
    double dx = s.x1 - s.x0;
    double dy = s.y1 - s.y0;
    double length = std::hypot(dx, dy);
    // Cross product over length: for the segment (0, 0)-(30, 40) and the point (17, 21) it is |680
    // - 630| / 50 = 1, a hit. Length 0 would divide by 0, so there the distance to the single
    // point counts.
    double distance = length == 0.0 ? std::hypot(point.x - s.x0, point.y - s.y0)
                                     : std::fabs(dy * (point.x - s.x0) - dx * (point.y - s.y0)) / length;
    if (distance <= 2.0) return static_cast<int>(i);
  }
  return -1;
}

CXGraphDataSerie::Statistics CXGraphDataSerie::GetStatistics(int first, int last) const {
  Statistics result{DBL_MAX, -DBL_MAX, 0.0, DBL_MAX, -DBL_MAX, 0.0};
  int count = GetCount();
  if (count <= 0) return result;
  int final_index = count - 1;
  if (first < 0) first = 0;
  if (first > final_index) first = final_index;
  // A negative last means the final point, so (0, -1) covers the whole curve, while a reversed
  // range such as (7, 3) returns the start values.
  if (last < 0 || last > final_index) last = final_index;
  if (first > last) return result;
  double sum_x = 0.0;
  double sum_y = 0.0;
  int valued = 0;
  for (int i = first; i <= last; ++i) {
    // Used up before the next GetPoint, which may hand out the same object again.
    const CXGraphPoint& point = *source_->GetPoint(i);
    if (point.IsGap()) continue;
    ++valued;
    result.min_x = std::min(result.min_x, point.x);
    result.max_x = std::max(result.max_x, point.x);
    result.min_y = std::min(result.min_y, point.y);
    result.max_y = std::max(result.max_y, point.y);
    sum_x += point.x;
    sum_y += point.y;
  }
  if (valued == 0) return result;
  result.mean_x = sum_x / valued;
  result.mean_y = sum_y / valued;
  return result;
}

bool CXGraphDataSerie::Serialize(CArchive& ar) {
  SerializeBase(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(source_.Get());
    for (LONG value : {first_index_, last_index_, x_axis_, y_axis_, own_index_, line_width_, fill_style_,
                       static_cast<LONG>(colour_), marker_style_, marker_symbol_, marker_size_, line_style_})
      ar.WriteInt(value);
    ar.WriteBool(markers_on_curve_);
    ar.WriteBool(fill_);
    ar.WriteBool(fill_transparent_);
    ar.WriteShort(fill_partner_);
    ar.WriteInt(static_cast<LONG>(fill_colour_));
    ar.WriteString(name_);
    ar.WriteInt(draw_style_);
    return ar.Ok();
  }

  source_ = nullptr;
  CArchive::Loaded loaded;
  bool read = ar.ReadObject(kSourceClasses, true, loaded);
  if (loaded.object) source_ = dynamic_cast<CXGraphDataPoints*>(loaded.object);
  if (!read) return false;
  // A storage source brings only its path and needs the engine's record to open its channel; if
  // the channel does not open, reading still goes on and the curve counts 0 points.
  if (source_ && graph_ && graph_->GetDataEngine()) source_->Attach(graph_->GetDataEngine());
  LONG colour = 0;
  // Must keep the order of the list written above: the values carry no names, so a field moved in
  // one list alone would be read into another.
  for (LONG* value : {&first_index_, &last_index_, &x_axis_, &y_axis_, &own_index_, &line_width_, &fill_style_,
                      &colour, &marker_style_, &marker_symbol_, &marker_size_, &line_style_})
    ar.ReadInt(*value);
  colour_ = static_cast<COLORREF>(colour);
  ar.ReadBool(markers_on_curve_);
  ar.ReadBool(fill_);
  ar.ReadBool(fill_transparent_);
  ar.ReadShort(fill_partner_);
  LONG fill_colour = 0;
  ar.ReadInt(fill_colour);
  fill_colour_ = static_cast<COLORREF>(fill_colour);
  ar.ReadString(name_);
  ar.ReadInt(draw_style_);
  return ar.Ok();
}

}  // namespace kelo::chart
