// CXGraphObjectBase: what every selectable thing of the chart has — axes,
// curves, labels and notations: a rectangle in graph pixels, a colour,
// visibility and selection, and the tracker with which the user moves and
// sizes labels and notations.
//
// An object knows the graph that owns it (not owned); the graph outlives
// its objects.
#pragma once

#include "views/chart/model/dc_ex.h"
#include "views/chart/model/rect_tracker.h"
#include "views/chart/model/serializable.h"

namespace kelo::chart {

class CXGraph;

class CXGraphObjectBase : public CSerializable {
 public:
  CXGraphObjectBase() = default;
  explicit CXGraphObjectBase(CXGraph* graph) : graph_(graph) {}
  CXGraphObjectBase(const CXGraphObjectBase&) = default;
  CXGraphObjectBase& operator=(const CXGraphObjectBase&) = default;

  // Called when the object becomes selected.
  virtual void OnSelected() {}
  // Ends in-place editing; nothing in the base.
  virtual void EndEdit() {}
  // Shows the tracker: resize outside, hatched border.
  virtual void Select();
  // Takes over the tracker's rectangle and hides the tracker.
  virtual void ApplyTracker();
  // Nothing when invisible; else the content, then the tracker if shown.
  virtual void Draw(CDCEx& dc);
  virtual void DrawContent(CDCEx& dc) {}

  CXGraph* GetGraph() const { return graph_; }
  void SetGraph(CXGraph* graph) { graph_ = graph; }

  const CRect& GetRect() const { return rect_; }
  void SetRect(const CRect& rect) { rect_ = rect; }
  COLORREF GetColour() const { return colour_; }
  void SetColour(COLORREF colour) { colour_ = colour; }
  bool IsSelected() const { return selected_; }
  void SetSelected(bool on) { selected_ = on; }
  bool IsEditing() const { return editing_; }
  void SetEditing(bool on) { editing_ = on; }
  bool IsMovable() const { return movable_; }
  void SetMovable(bool on) { movable_ = on; }
  bool IsSizable() const { return sizable_; }
  void SetSizable(bool on) { sizable_ = on; }
  bool IsTrackerShown() const { return tracker_shown_; }
  void SetTrackerShown(bool on) { tracker_shown_ = on; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  bool IsEditable() const { return editable_; }
  void SetEditable(bool on) { editable_ = on; }
  CRectTracker& Tracker() { return tracker_; }

 protected:
  // The fields every curve, label and notation writes first: selected,
  // movable, sizable, tracker shown, editing, visible, editable, the
  // rectangle and the colour.
  bool SerializeBase(CArchive& ar);

  CXGraph* graph_ = nullptr;
  CRect rect_;
  bool selected_ = false;
  bool editing_ = false;
  bool movable_ = false;
  bool sizable_ = false;
  bool tracker_shown_ = false;
  bool visible_ = true;
  bool editable_ = true;
  COLORREF colour_ = kWhite;
  CRectTracker tracker_;
};

}  // namespace kelo::chart
