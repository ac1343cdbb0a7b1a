/*
 * Keeps the drawing state and its stack, and calls the back end's hooks once the new state is in
 * place.
 */
#include "views/chart/model/canvas.h"

namespace kelo::chart {

void CCanvas::SetFont(const LOGFONT& font) {
  state_.font = font;
  OnFontChanged();
}

void CCanvas::IntersectClip(const CRect& rectangle) {
  CRect normal = rectangle;
  normal.NormalizeRect();
  state_.clip = state_.has_clip ? state_.clip.Intersect(normal) : normal;
  state_.has_clip = true;
  OnClipChanged();
}

void CCanvas::SaveState() { saved_.push_back(state_); }

void CCanvas::RestoreState() {
  if (saved_.empty()) return;
  // Compared before the saved state is popped, so an unchanged font causes no OnFontChanged.
  bool font_changed = !(saved_.back().font == state_.font);
  state_ = saved_.back();
  saved_.pop_back();
  OnClipChanged();
  if (font_changed) OnFontChanged();
}

void CCanvas::DrawSegments(const CPoint* ends, std::size_t count) {
  // An odd last end is ignored: five ends draw two lines.
  for (std::size_t i = 0; i + 1 < count; i += 2) DrawLine(ends[i], ends[i + 1]);
}

}  // namespace kelo::chart
