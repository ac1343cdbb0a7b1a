/*
 * Keeps an object's rectangle and its tracker in step and stores the shared fields. Select shows
 * the tracker, Draw copies the rectangle into it, and ApplyTracker copies the user's result back.
 */
#include "views/chart/model/xgraph_object_base.h"

#include "views/chart/model/archive.h"

namespace kelo::chart {

// Leaves the selected flag alone; that is set separately through SetSelected.
void CXGraphObjectBase::Select() {
  tracker_shown_ = true;
  tracker_.style = CRectTracker::kResizeOutside | CRectTracker::kHatchedBorder;
}

void CXGraphObjectBase::ApplyTracker() {
  // The tracker must hold the wanted rectangle here. It is emptied afterwards, so a second call
  // without a refill would empty the object's rectangle too.
  rect_ = tracker_.rect;
  tracker_.rect.SetRectEmpty();
  tracker_shown_ = false;
}

void CXGraphObjectBase::Draw(CDCEx& dc) {
  if (!visible_) return;
  DrawContent(dc);
  if (!tracker_shown_) return;
  // Each drawing overwrites the tracker's rectangle, so a change made in the tracker has to be
  // applied before the next one.
  tracker_.rect = rect_;
  if (tracker_.rect.IsRectEmpty()) return;
  // The tracker's rectangle is in graph pixels; CDCEx scales it for a
  // scaled output as it draws.
  tracker_.Draw(dc);
}

bool CXGraphObjectBase::SerializeBase(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteBool(selected_);
    ar.WriteBool(movable_);
    ar.WriteBool(sizable_);
    ar.WriteBool(tracker_shown_);
    ar.WriteBool(editing_);
    ar.WriteBool(visible_);
    ar.WriteBool(editable_);
    ar.WriteInt(rect_.left);
    ar.WriteInt(rect_.top);
    ar.WriteInt(rect_.right);
    ar.WriteInt(rect_.bottom);
    ar.WriteInt(static_cast<LONG>(colour_));
    return ar.Ok();
  }
  ar.ReadBool(selected_);
  ar.ReadBool(movable_);
  ar.ReadBool(sizable_);
  ar.ReadBool(tracker_shown_);
  // Read only to keep the following fields in their places; the value is dropped below.
  ar.ReadBool(editing_);
  ar.ReadBool(visible_);
  ar.ReadBool(editable_);
  ar.ReadInt(rect_.left);
  ar.ReadInt(rect_.top);
  ar.ReadInt(rect_.right);
  ar.ReadInt(rect_.bottom);
  LONG colour = 0;
  ar.ReadInt(colour);
  colour_ = static_cast<COLORREF>(colour);
  // Nothing is being edited in a chart just loaded.
  editing_ = false;
  return ar.Ok();
}

}  // namespace kelo::chart
