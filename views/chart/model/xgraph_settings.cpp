/*
 * Stores a graph's settings in a stream and builds them again from one, with the same functions
 * serving both directions. Save and Load wrap the stream in an archive and hand it to
 * SerializeSettings, which puts the section mask first and then runs the options, the curves with
 * their axes, and the objects, each only if its bit is set. Reading relies on order alone, so the
 * two branches of a function must name the same values in the same sequence.
 */
#include "views/chart/model/archive.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_notation.h"

namespace kelo::chart {

bool CXGraph::Save(IStream* stream, LONG mask) {
  if (mask == 0 || !stream) return false;
  CArchive ar(stream, CArchive::kStore);
  const bool written = SerializeSettings(ar, mask);
  // Close stands first so that it runs even after a failed write; the other order would skip it.
  return ar.Close() && written;
}

bool CXGraph::Load(IStream* stream) {
  // The graph is emptied before the stream is looked at: a null stream answers false but still
  // leaves a reset graph. A read that fails midway keeps what was added up to then.
  Reset();
  items_.clear();
  if (!stream) return false;
  CArchive ar(stream, CArchive::kLoad);
  const bool read = SerializeSettings(ar, 0);
  const bool closed = ar.Close();
  Invalidate();
  return read && closed;
}

bool CXGraph::SerializeSettings(CArchive& ar, LONG mask) {
  if (ar.IsStoring()) {
    ar.WriteInt(mask);
  } else {
    // The stored mask replaces the 0 that Load passes, so the stream itself decides which sections
    // follow.
    ar.ReadInt(mask);
  }
  if ((mask & kSaveOptions) && !SerializeOptions(ar)) return false;
  if ((mask & kSaveCurvesAndAxes) && !SerializeCurvesAndAxes(ar)) return false;
  if ((mask & kSaveObjects) && !SerializeObjects(ar)) return false;
  return ar.Ok();
}

bool CXGraph::SerializeOptions(CArchive& ar) {
  LONG window = static_cast<LONG>(window_colour_);
  LONG frame = static_cast<LONG>(frame_colour_);
  LONG plot = static_cast<LONG>(plot_colour_);
  LONG margins[4] = {margins_.left, margins_.top, margins_.right, margins_.bottom};
  if (ar.IsStoring()) {
    ar.WriteInt(window);
    ar.WriteInt(frame);
    ar.WriteInt(plot);
    ar.WriteBool(double_buffered_);
    ar.WriteBool(legend_shown_);
    ar.WriteInt(legend_side_);
    ar.WriteBool(snap_to_any_curve_);
    ar.WriteInt(snap_distance_);
    for (LONG margin : margins) ar.WriteInt(margin);
    // The casts give the list one element type, which the braced loop needs.
    for (LONG value : {static_cast<LONG>(axis_gap_), static_cast<LONG>(selected_curve_),
                       static_cast<LONG>(cursor_curve_), static_cast<LONG>(current_cursor_curve_), reserved_})
      ar.WriteInt(value);
    return ar.Ok();
  }
  ar.ReadInt(window);
  ar.ReadInt(frame);
  ar.ReadInt(plot);
  ar.ReadBool(double_buffered_);
  ar.ReadBool(legend_shown_);
  // The integers go through locals and reach the members only once the whole section has been
  // read. The booleans and reserved_ are read straight into their members, so they can change even
  // when this answers false.
  LONG side = 0, snap = 0, gap = 0, selected = 0, cursor = 0, current = 0;
  ar.ReadInt(side);
  ar.ReadBool(snap_to_any_curve_);
  ar.ReadInt(snap);
  for (LONG& margin : margins) ar.ReadInt(margin);
  for (LONG* value : {&gap, &selected, &cursor, &current, &reserved_}) ar.ReadInt(*value);
  if (!ar.Ok()) return false;
  window_colour_ = static_cast<COLORREF>(window);
  frame_colour_ = static_cast<COLORREF>(frame);
  plot_colour_ = static_cast<COLORREF>(plot);
  legend_side_ = side;
  snap_distance_ = snap;
  margins_ = CRect{margins[0], margins[1], margins[2], margins[3]};
  axis_gap_ = gap;
  selected_curve_ = selected;
  cursor_curve_ = cursor;
  current_cursor_curve_ = current;
  return true;
}

bool CXGraph::SerializeCurvesAndAxes(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt(GetCurveCount());
    for (CXGraphDataSerie& curve : curves_) curve.Serialize(ar);
    ar.WriteInt(GetXAxisCount());
    for (CXGraphAxis& axis : x_axes_) axis.Serialize(ar);
    ar.WriteInt(GetYAxisCount());
    for (CXGraphAxis& axis : y_axes_) axis.Serialize(ar);
    return ar.Ok();
  }
  LONG count = 0;
  // One count variable serves all three lists in turn: curves, X axes, Y axes. Each entry joins
  // its list only after it has been read whole.
  if (!ar.ReadCount(count, kMaxStoredEntries)) return false;
  for (LONG i = 0; i < count; ++i) {
    CXGraphDataSerie curve(this);
    if (!curve.Serialize(ar)) return false;
    curves_.push_back(curve);
  }
  for (std::vector<CXGraphAxis>* axes : {&x_axes_, &y_axes_}) {
    if (!ar.ReadCount(count, kMaxStoredEntries)) return false;
    for (LONG i = 0; i < count; ++i) {
      CXGraphAxis axis(this);
      if (!axis.Serialize(ar)) return false;
      axes->push_back(axis);
    }
  }
  return true;
}

bool CXGraph::SerializeObjects(CArchive& ar) {
  static constexpr CClassEntry kItemClasses[] = {
      {&CXGraphItemMeasurement::kRuntimeClass, &CXGraphItemMeasurement::Create},
  };
  static constexpr CClassEntry kObjectClasses[] = {
      {&CXGraphLabel::kRuntimeClass, &CXGraphLabel::Create},
      {&CXGraphDataNotation::kRuntimeClass, &CXGraphDataNotation::Create},
  };
  if (ar.IsStoring()) {
    ar.WriteInt(GetMeasurementItemCount());
    for (const auto& item : items_) ar.WriteObject(item.get());
    // The cursor label is every graph's own and is not stored.
    ar.WriteInt(GetObjectCount() - 1);
    // Starts at 1 to match the count above: with the cursor label and two others, the count is 2
    // and entries 1 and 2 follow.
    for (std::size_t i = 1; i < objects_.size(); ++i) ar.WriteObject(objects_[i].get());
    return ar.Ok();
  }
  LONG count = 0;
  if (!ar.ReadCount(count, kMaxStoredEntries)) return false;
  for (LONG i = 0; i < count; ++i) {
    CArchive::Loaded loaded;
    const bool read = ar.ReadObject(kItemClasses, false, loaded);
    // Ownership is taken before the result is checked, so an object made by a read that then fails
    // is still freed. An entry that is not new leaves the pointer null and ends the load, since
    // two owners would delete it twice.
    std::unique_ptr<CSerializable> owned(loaded.is_new ? loaded.object : nullptr);
    if (!read || !owned) return false;
    // The static cast relies on the class table above, whose only entry is this type.
    AddMeasurementItem(std::unique_ptr<CXGraphItemMeasurement>(static_cast<CXGraphItemMeasurement*>(owned.release())));
  }
  if (!ar.ReadCount(count, kMaxStoredEntries)) return false;
  for (LONG i = 0; i < count; ++i) {
    CArchive::Loaded loaded;
    const bool read = ar.ReadObject(kObjectClasses, false, loaded);
    std::unique_ptr<CSerializable> owned(loaded.is_new ? loaded.object : nullptr);
    if (!read || !owned) return false;
    AddObject(std::unique_ptr<CXGraphObjectBase>(static_cast<CXGraphObjectBase*>(owned.release())));
  }
  return true;
}

}  // namespace kelo::chart
