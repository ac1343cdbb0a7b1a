// CXGraph: the chart itself, without its window: it owns the chart's x
// axes, y axes and curves (by value), lays them out and paints them into a
// drawing context in a fixed order (backgrounds, legend, axes, curves).
// The window that shows it and the mouse and keyboard handling build on it.
//
// Curves name their axes by index; the graph's lists keep index 0 as the
// main x and y axis. Over the curves lie the items of finished
// measurements, the graph objects (labels and notations; the first object
// is always the graph's own cursor label) and the running measurement, all
// owned by the graph. Curve sources are shared (counted), the data engine
// is not owned and must outlive the graph. A graph belongs to one thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/stg/storage.h"
#include "views/chart/model/canvas.h"
#include "views/chart/model/dc_ex.h"
#include "views/chart/model/xgraph_axis.h"
#include "views/chart/model/xgraph_data_serie.h"
#include "views/chart/model/xgraph_item_measurement.h"
#include "views/chart/model/xgraph_label.h"
#include "views/chart/model/xgraph_operation_measurement.h"
#include "views/chart/model/xgraph_parent.h"

namespace kelo::chart {

class CArchive;
class CXGraphDataEngineStorage;

class CXGraph {
 public:
  // A new curve's colour is entry (curve count mod 12).
  static const COLORREF kCurveColours[12];
  static constexpr int kLegendLeft = 0;
  static constexpr int kLegendRight = 1;
  // The cursor label's place when the graph is made.
  static constexpr CRect kCursorLabelRect{100, 100, 200, 175};
  // Parts of the settings archive.
  static constexpr LONG kSaveOptions = 1;
  static constexpr LONG kSaveCurvesAndAxes = 2;
  static constexpr LONG kSaveObjects = 4;
  static constexpr LONG kSaveAll = kSaveOptions | kSaveCurvesAndAxes | kSaveObjects;
  // The most curves and axes of each kind a settings archive may bring.
  static constexpr LONG kMaxStoredEntries = 4096;

  struct LegendRow {
    CRect rectangle;
    int curve_index;
  };

  CXGraph();
  CXGraph(const CXGraph&) = delete;
  CXGraph& operator=(const CXGraph&) = delete;

  // Null for a null source or a curve index beyond the count; an index
  // equal to a count appends a curve or an axis. With autoscale the curve's
  // axes are fitted to its points.
  CXGraphDataSerie* SetCurveData(CXGraphDataPoints* source, int curve, int x_axis, int y_axis, BYTE group_value,
                                 bool autoscale);
  int AddXAxis();
  int AddYAxis();
  bool RemoveXAxis(int index);
  bool RemoveYAxis(int index);
  bool RemoveCurve(int index);
  // Drops every axis and curve and every object but the cursor label, and
  // ends the measurement.
  void Reset();

  // Graph objects, in drawing order; object 0 is the cursor label.
  int GetObjectCount() const { return static_cast<int>(objects_.size()); }
  CXGraphObjectBase& GetObject(int index) { return *objects_[static_cast<std::size_t>(index)]; }
  CXGraphLabel& GetCursorLabel() { return static_cast<CXGraphLabel&>(*objects_.front()); }
  CXGraphLabel* AddLabel(const CRect& rectangle, const CString& text);
  // Appends the object (made for this graph); answers it.
  CXGraphObjectBase* AddObject(std::unique_ptr<CXGraphObjectBase> object);
  // False for the cursor label and for an index out of range.
  bool RemoveObject(int index);
  // Every object but the cursor label.
  void RemoveObjects();

  // The items that finished measurements left, in the order they finished.
  int GetMeasurementItemCount() const { return static_cast<int>(items_.size()); }
  CXGraphItemMeasurement& GetMeasurementItem(int index) { return *items_[static_cast<std::size_t>(index)]; }
  void AddMeasurementItem(std::unique_ptr<CXGraphItemMeasurement> item);
  void ClearMeasurementItems();
  // The running measurement, or null. SetMeasurement ends the running one
  // and takes the new one (or none); while one runs the mode is kModeNone.
  CXGraphOperationMeasurement* GetMeasurement() const { return measurement_.get(); }
  void SetMeasurement(std::unique_ptr<CXGraphOperationMeasurement> measurement);

  // The operation mode of the mouse.
  static constexpr int kModeNone = 0;
  static constexpr int kModeZoom = 1;
  static constexpr int kModePan = 3;
  static constexpr int kModeCursor = 4;
  static constexpr int kModePointEdit = 7;
  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }

  // Interaction. The window hands the graph its mouse, wheel, keys and
  // commands in window pixels (those of the last drawing); the graph
  // changes its axes, curves and objects, asks for a repaint and tells
  // its parent. Nothing happens with interaction off.
  static constexpr int kOptionHorizontalCursor = 1;
  static constexpr int kOptionVerticalCursor = 2;
  static constexpr int kOptionCursorReadout = 4;
  static constexpr int kOptionAlwaysCentre = 8;
  // Zoom rectangles narrower or lower than this do nothing.
  static constexpr LONG kMinZoomSize = 15;
  void SetParent(IXGraphParent* parent) { parent_ = parent; }
  bool IsInteractive() const { return interactive_; }
  void SetInteractive(bool on) { interactive_ = on; }
  bool ArePropertyDialogsAllowed() const { return property_dialogs_; }
  void SetPropertyDialogsAllowed(bool on) { property_dialogs_ = on; }
  int GetOptions() const { return options_; }
  void SetOptions(int options) { options_ = options; }

  // False for a command the graph does not know (printing is the window's).
  bool OnCommand(UINT command);
  void OnLeftButtonDown(CPoint point);
  void OnLeftButtonUp(CPoint point, bool control);
  void OnLeftDoubleClick(CPoint point);
  void OnRightButtonDown(CPoint point);
  void OnRightButtonUp(CPoint point);
  void OnMouseMove(CPoint point, bool left, bool right, bool control);
  void OnMouseWheel(int delta, bool shift, bool control);
  void OnKeyUp(UINT key, bool control);
  // Whether something that takes a click lies under the point (the window
  // shows the hand cursor there).
  bool IsOverSomething(CPoint point) { return HitTest(point, true, false); }

  // Every axis shows its full range.
  void ResetAxes();
  // Every axis narrows (direction 1) or widens (-1) its shown range by a
  // tenth of its span at each end (of the logarithms' span on a
  // logarithmic axis).
  void ZoomAllAxes(int direction);
  // False for an index out of range; else only that curve is selected.
  bool SelectCurve(int index);
  void NextCurve();
  void PreviousCurve();
  const CRect& GetZoomRect() const { return zoom_rect_; }
  // Where the cursor stands (-1, -1 before it was drawn).
  CPoint GetCursorPosition() const { return cursor_; }
  // The object under the last left button press, or -1.
  int GetSelectedObject() const { return selected_object_; }
  // While a data point is dragged in point edit mode: its curve and index
  // and the value before the drag began and now, else none.
  struct PointEdit {
    int curve = -1;
    int point = -1;
    double y_before = 0.0;
    double y = 0.0;
  };
  const PointEdit& GetPointEdit() const { return point_edit_; }
  bool IsEditingPoint() const { return point_edit_.point >= 0; }

  int GetXAxisCount() const { return static_cast<int>(x_axes_.size()); }
  int GetYAxisCount() const { return static_cast<int>(y_axes_.size()); }
  int GetCurveCount() const { return static_cast<int>(curves_.size()); }
  CXGraphAxis& GetXAxis(int index) { return x_axes_[static_cast<std::size_t>(index)]; }
  const CXGraphAxis& GetXAxis(int index) const { return x_axes_[static_cast<std::size_t>(index)]; }
  CXGraphAxis& GetYAxis(int index) { return y_axes_[static_cast<std::size_t>(index)]; }
  const CXGraphAxis& GetYAxis(int index) const { return y_axes_[static_cast<std::size_t>(index)]; }
  CXGraphDataSerie& GetCurve(int index) { return curves_[static_cast<std::size_t>(index)]; }
  const CXGraphDataSerie& GetCurve(int index) const { return curves_[static_cast<std::size_t>(index)]; }
  // The axis's index in its list, or -1 for an axis of no list of this graph.
  int IndexOfAxis(const CXGraphAxis* axis) const;

  // Draws the whole chart into the bounds (logical units of the context).
  void Draw(CDCEx& dc, const CRect& bounds);
  // Draws into a foreign device: the context scales from the screen to the
  // canvas's resolution and the bounds, in device units, are divided by the
  // x factor.
  void DrawInto(CCanvas& canvas, const CRect& device_bounds, bool monochrome);
  const CRect& GetPlotRect() const { return plot_; }
  const std::vector<LegendRow>& GetLegendRows() const { return legend_rows_; }

  // The canvas axes measure their labels with outside a drawing (set by the
  // window or the caller; not owned), or null.
  CCanvas* GetMeasuringCanvas() const { return measuring_canvas_; }
  void SetMeasuringCanvas(CCanvas* canvas) { measuring_canvas_ = canvas; }
  // The settings archive. Save writes the parts of the mask (false for
  // mask 0 or a failed write); Load first resets the graph, drops the
  // measurement items and keeps what was read before a failure.
  bool Save(IStream* stream, LONG mask);
  bool Load(IStream* stream);
  bool SerializeSettings(CArchive& ar, LONG mask);

  // Counts the requests to repaint; the window repaints on the next cycle.
  void Invalidate() { ++invalidations_; }
  unsigned GetInvalidationCount() const { return invalidations_; }

  CXGraphDataEngineStorage* GetDataEngine() const { return data_engine_; }
  void SetDataEngine(CXGraphDataEngineStorage* engine) { data_engine_ = engine; }

  // Settings.
  COLORREF GetWindowColour() const { return window_colour_; }
  void SetWindowColour(COLORREF colour) { window_colour_ = colour; }
  COLORREF GetFrameColour() const { return frame_colour_; }
  void SetFrameColour(COLORREF colour) { frame_colour_ = colour; }
  COLORREF GetPlotColour() const { return plot_colour_; }
  void SetPlotColour(COLORREF colour) { plot_colour_ = colour; }
  void SetMargins(int left, int top, int right, int bottom) { margins_ = CRect{left, top, right, bottom}; }
  const CRect& GetMargins() const { return margins_; }
  int GetAxisGap() const { return axis_gap_; }
  void SetAxisGap(int gap) { axis_gap_ = gap; }
  bool IsLegendShown() const { return legend_shown_; }
  void SetLegendShown(bool on) { legend_shown_ = on; }
  int GetLegendSide() const { return legend_side_; }
  void SetLegendSide(int side) { legend_side_ = side; }
  bool IsDoubleBuffered() const { return double_buffered_; }
  void SetDoubleBuffered(bool on) { double_buffered_ = on; }
  bool IsSnappingToAnyCurve() const { return snap_to_any_curve_; }
  void SetSnappingToAnyCurve(bool on) { snap_to_any_curve_ = on; }
  int GetSnapDistance() const { return snap_distance_; }
  void SetSnapDistance(int pixels) { snap_distance_ = pixels; }
  int GetCursorCurve() const { return cursor_curve_; }
  void SetCursorCurve(int index) { cursor_curve_ = index; }
  int GetCurrentCursorCurve() const { return current_cursor_curve_; }
  int GetSelectedCurve() const { return selected_curve_; }
  void SetSelectedCurve(int index) { selected_curve_ = index; }

 private:
  void FitAxes(CXGraphDataSerie& curve);
  bool HitTest(CPoint point, bool test_only, bool open);
  bool HitTestAxes(CPoint point, bool test_only, bool open, bool* taken);
  bool HitTestObjects(CPoint point, bool test_only, bool open, bool* taken);
  bool HitTestCurves(CPoint point, bool test_only, bool open, bool* taken);
  bool HitTestLegend(CPoint point, bool test_only, bool open);
  void Notify(UINT message, LONG argument) {
    if (parent_) parent_->OnGraphMessage(message, argument);
  }
  void StopAutoScale();
  void ApplyZoom();
  void Pan(CPoint point);
  void AddTrendCurve(CXGraphDataPointsPtr source, const char* suffix);
  void EnterCursorMode();
  void MoveCursor(CPoint point);
  void UpdateCursorReadout();
  void PlaceNotationAtCursor();
  void DrawInteraction(CDCEx& dc);
  template <class Each>
  void ForEachAxis(Each each);
  bool SerializeOptions(CArchive& ar);
  bool SerializeCurvesAndAxes(CArchive& ar);
  bool SerializeObjects(CArchive& ar);
  // Draws the legend into the inner rectangle and takes its room off it.
  void DrawLegend(CDCEx& dc, CRect& inner);
  void LayoutYAxes(CDCEx& dc, const CRect& inner, LONG* left, LONG* right);
  void LayoutXAxes(CDCEx& dc, const CRect& inner, LONG left, LONG* bottom);

  std::vector<CXGraphAxis> x_axes_;
  std::vector<CXGraphAxis> y_axes_;
  std::vector<CXGraphDataSerie> curves_;
  std::vector<LegendRow> legend_rows_;
  std::vector<std::unique_ptr<CXGraphObjectBase>> objects_;
  std::vector<std::unique_ptr<CXGraphItemMeasurement>> items_;
  std::unique_ptr<CXGraphOperationMeasurement> measurement_;
  int mode_ = kModeNone;
  IXGraphParent* parent_ = nullptr;
  bool interactive_ = true;
  bool property_dialogs_ = false;
  int options_ = kOptionHorizontalCursor | kOptionVerticalCursor | kOptionCursorReadout;
  CPoint mouse_;
  CPoint down_point_;
  bool left_down_ = false;
  bool right_down_ = false;
  CPoint pan_anchor_;  // (0, 0): not set
  CRect zoom_rect_;
  CPoint cursor_{-1, -1};
  int selected_object_ = -1;
  // The marker line being dragged: its axis (x axes first, then y) and
  // its index, or -1.
  int grabbed_axis_ = -1;
  int grabbed_marker_ = -1;
  int grabbed_curve_ = -1;
  int grabbed_point_ = -1;
  PointEdit point_edit_;
  CXGraphDataEngineStorage* data_engine_ = nullptr;
  CCanvas* measuring_canvas_ = nullptr;
  unsigned invalidations_ = 0;
  CRect plot_;

  COLORREF window_colour_ = 0xFFFFFF;
  COLORREF frame_colour_ = 0xFFFFFF;
  COLORREF plot_colour_ = 0xF0F0F0;
  CRect margins_{5, 5, 5, 5};
  int axis_gap_ = 5;
  bool legend_shown_ = true;
  int legend_side_ = kLegendRight;
  bool double_buffered_ = true;
  bool snap_to_any_curve_ = true;
  int snap_distance_ = 10;
  int selected_curve_ = -1;
  int cursor_curve_ = -1;
  int current_cursor_curve_ = -1;
  LONG reserved_ = 0;
};

}  // namespace kelo::chart
