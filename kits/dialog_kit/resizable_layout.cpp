/*
 * Places child windows from the rectangle recorded when they were anchored and the change in the
 * parent's client size since SetParent. SetParent comes first, because it takes the reference size
 * and empties the list; anchors follow, directly or through CAnchorCollection::Apply, and
 * ArrangeLayout can then run for each new size.
 */
#include "kits/dialog_kit/resizable_layout.h"

#include <wx/window.h>

#include <algorithm>

namespace kelo::dialogs {

wxRect ArrangeRect(const wxRect& initial, Anchor top_left, Anchor bottom_right, int dx, int dy) {
  if (bottom_right == kNoAnchor) bottom_right = top_left;
  const int left = initial.GetLeft() + dx * top_left.x / 100;
  const int top = initial.GetTop() + dy * top_left.y / 100;
  // Left plus width is the edge just past the rectangle; wxRect::GetRight is one less. With left
  // 10, width 100, anchors 0 and 100 and dx 50, the edges become 10 and 160.
  const int right = initial.GetLeft() + initial.GetWidth() + dx * bottom_right.x / 100;
  const int bottom = initial.GetTop() + initial.GetHeight() + dy * bottom_right.y / 100;
  return wxRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void CResizableLayout::SetParent(wxWindow* parent) {
  parent_ = parent;
  original_ = parent ? parent->GetClientSize() : wxSize();
  entries_.clear();
}

void CResizableLayout::AddAnchor(wxWindow* child, Anchor top_left, Anchor bottom_right) {
  if (!child) return;
  for (Entry& entry : entries_) {
    if (entry.window != child) continue;
    entry.top_left = top_left;
    entry.bottom_right = bottom_right;
    return;
  }
  // ArrangeLayout uses this plain pointer, so RemoveAnchor has to run before the child is
  // destroyed.
  entries_.push_back({child, child->GetRect(), top_left, bottom_right});
}

void CResizableLayout::RemoveAnchor(wxWindow* child) {
  std::erase_if(entries_, [child](const Entry& entry) { return entry.window == child; });
}

bool CResizableLayout::IsAnchored(const wxWindow* child) const {
  return std::any_of(entries_.begin(), entries_.end(), [child](const Entry& entry) { return entry.window == child; });
}

void CResizableLayout::ArrangeLayout() const {
  if (!parent_) return;
  const wxSize now = parent_->GetClientSize();
  const int dx = now.x - original_.x;
  const int dy = now.y - original_.y;
  for (const Entry& entry : entries_) {
    // Starts from the initial rectangle, not the present one, so rounding does not add up over
    // many resizes.
    entry.window->SetSize(ArrangeRect(entry.initial, entry.top_left, entry.bottom_right, dx, dy));
  }
}

void CAnchorCollection::Add(int id, Anchor top_left, Anchor bottom_right) {
  entries_.push_back({id, top_left, bottom_right});
}

void CAnchorCollection::Apply(CResizableLayout& layout, wxWindow* parent) const {
  if (!parent) return;
  for (const Entry& entry : entries_) {
    for (wxWindow* child : parent->GetChildren()) {
      if (child->GetId() != entry.id) continue;
      layout.AddAnchor(child, entry.top_left, entry.bottom_right);
      break;
    }
  }
}

}  // namespace kelo::dialogs
