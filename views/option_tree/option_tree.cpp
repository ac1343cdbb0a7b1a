/*
 * Holds the rows of an option tree and derives from them the flat chain of visible rows, on which
 * hit tests, keyboard selection and scrolling work. Changes to rows end in UpdatedItems, which
 * rebuilds the chain, refits the column and calls the view hooks; scrolling and a changed column
 * rebuild it too, because the value rectangles depend on both. Notifications pass through Notify,
 * which filters them by option bit, owner and code. Code that changes rows or their expansion must
 * rebuild the chain before it relies on IsVisible or row locations.
 */
#include "views/option_tree/option_tree.h"

#include <algorithm>
#include <cstddef>

namespace kelo::views::option_tree {

namespace {

constexpr int kTrackMargin = 25;

// The codes are negative, so the first name of each pair is the lower end. -1113 to -1105 and
// -1103 to -1101 pass; -2, -3 and -1104 do not, and Notify answers 0 for them.
bool IsSentCode(int code) {
  return (code >= kNotifyItemChanged && code <= kNotifyItemCommitted) ||
         (code >= kNotifyDeleteAllItems && code <= kNotifyItemInsert);
}

}  // namespace

COptionTree::COptionTree() {
  root_.tree_ = this;
  // GetLabelExtent skips rows whose parent is not expanded, so the root has to count as open.
  root_.expanded_ = true;
}

COptionTree::~COptionTree() {
  // The owner may be going already: the last deletions are not told.
  owner_ = nullptr;
  // Without hooks the deletions below cannot call into a window. They run here, while all members
  // still exist: those declared after root_ would be gone by the time its own destructor ran.
  view_ = View();
  DeleteItem(nullptr);
}

// A row may arrive with children already under it, so the tree and parent pointers are set through
// the whole subtree.
void COptionTree::Attach(COptionTreeItem& item, COptionTreeItem* parent) {
  item.tree_ = this;
  item.parent_ = parent;
  for (auto& child : item.children_) Attach(*child, &item);
}

COptionTreeItem* COptionTree::InsertItem(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent,
                                         COptionTreeItem* after, bool redraw) {
  if (!item) return nullptr;
  if (!parent) parent = &root_;
  COptionTreeItem* row = item.get();
  auto& siblings = parent->children_;
  // An `after` that is not a child of this parent leaves the position at the end, as null does.
  auto position = siblings.end();
  if (after) {
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == after; });
    if (found != siblings.end()) position = found + 1;
  }
  siblings.insert(position, std::move(item));
  // Only the inserted row gets an id here, not the children it brings. The counter is raised
  // first, so the first row of a new tree gets 1.
  row->id_ = ++id_counter_;
  Attach(*row, parent);
  Notify(kNotifyItemInsert, row);
  // The owner has been told before the chain is rebuilt. With redraw false the new row stays out
  // of the chain until a later rebuild, so a caller adding many rows can finish with one
  // UpdatedItems.
  if (redraw) UpdatedItems();
  return row;
}

void COptionTree::DeleteItem(COptionTreeItem* item) {
  visible_.clear();
  Notify(kNotifyItemDelete, item);
  DeleteSubtree(item ? *item : root_);
  UpdatedItems();
}

// Calls DeleteItem for each child, which comes back here, so every row sends its own notification,
// parents before children. Each pass removes the front child, which ends the loop. The root itself
// is a member and is only emptied.
void COptionTree::DeleteSubtree(COptionTreeItem& target) {
  while (!target.children_.empty()) DeleteItem(target.children_.front().get());
  if (&target == &root_) return;
  if (selection_ == &target) SetSelection(nullptr);
  // Keeps the row alive after it leaves its parent's list, since DestroyEditor is still called on
  // it; it is freed on return.
  std::unique_ptr<COptionTreeItem> owned;
  if (COptionTreeItem* parent = target.parent_) {
    auto& siblings = parent->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &target; });
    if (found != siblings.end()) {
      owned = std::move(*found);
      siblings.erase(found);
    }
  }
  target.DestroyEditor();
}

void COptionTree::DeleteAllItems() {
  DeleteItem(nullptr);
  UpdatedItems();
  id_counter_ = 1;
}

void COptionTree::UpdatedItems() {
  RebuildVisible();
  if (GetScrollMaximum() < client_height_ + 3) scroll_offset_ = 0;
  ApplyColumn();
  if (view_.rows_changed) view_.rows_changed();
  Invalidate();
}

void COptionTree::Invalidate() const {
  if (view_.invalidate) view_.invalidate();
}

// Only moves the pointer and scrolls. Marking the rows and sending -1107 is left to
// ReselectAfterMove, which SelectItem and SelectFrom call afterwards.
void COptionTree::SetSelection(COptionTreeItem* item) {
  selection_ = item;
  EnsureVisible(item);
  Invalidate();
}

void COptionTree::ReselectAfterMove(COptionTreeItem* previous) {
  // Every row is deselected first, so at most the current one ends up marked.
  ForEachItem(&root_, [](COptionTreeItem& row) {
    row.Select(false);
    return true;
  });
  if (selection_) selection_->Select(true);
  if (selection_ != previous) Notify(kNotifySelectionChanged, selection_);
}

void COptionTree::SelectItem(COptionTreeItem* item) {
  COptionTreeItem* previous = selection_;
  SetSelection(item);
  if (!selection_) return;
  ReselectAfterMove(previous);
}

namespace {

bool Qualifies(const COptionTreeItem& row, unsigned options) {
  return !((options & kOptionSkipReadOnly) && row.IsReadOnly());
}

}  // namespace

COptionTreeItem* COptionTree::SelectFrom(bool forward, COptionTreeItem* from, COptionTreeItem* previous) {
  if (visible_.empty()) RebuildVisible();
  const auto at = std::find(visible_.begin(), visible_.end(), from);
  const bool placed = from && at != visible_.end();
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(visible_.size());
  // With `from` at index 4 the search starts at 5 or 3; without a placed `from` it starts at 0 or
  // at the last row. If no row qualifies, the selection stays and null is returned.
  std::ptrdiff_t n = forward ? (placed ? (at - visible_.begin()) + 1 : 0) : (placed ? (at - visible_.begin()) - 1 : count - 1);
  for (; n >= 0 && n < count; n += forward ? 1 : -1) {
    if (!Qualifies(*visible_[n], options_)) continue;
    COptionTreeItem* found = visible_[n];
    SetSelection(found);
    ReselectAfterMove(previous);
    return found;
  }
  return nullptr;
}

COptionTreeItem* COptionTree::SelectNext() { return SelectFrom(true, selection_, selection_); }
COptionTreeItem* COptionTree::SelectPrevious() { return SelectFrom(false, selection_, selection_); }
COptionTreeItem* COptionTree::SelectFirst() { return SelectFrom(true, nullptr, selection_); }
COptionTreeItem* COptionTree::SelectLast() { return SelectFrom(false, nullptr, selection_); }

void COptionTree::EnsureVisible(COptionTreeItem* item) {
  if (!item || item == &root_) return;
  if (!IsVisible(item)) {
    // A row under a closed parent has no current location, so its ancestors are opened and the
    // chain rebuilt before the location is read.
    for (COptionTreeItem* up = item->parent_; up && up != &root_; up = up->parent_) up->Expand(true);
    RebuildVisible();
  }
  if (!IsVisible(item) || client_height_ <= 0) return;
  const int height = item->GetRowHeight();
  const int y = item->GetLocation().y;
  const int top = scroll_offset_;
  const int bottom = scroll_offset_ + client_height_ - height;
  if (y >= top && y < bottom) return;
  // Scrolling down leaves one row's height free below the row. With height 20, client height 100
  // and offset 0, a row at y 80 asks for 80 + 40 - 100 = 20 and then shows at 60 to 80. ScrollTo
  // may clamp this.
  ScrollTo(y < top ? y : y + 2 * height - client_height_);
  if (item->IsActive()) item->Activate();
}

void COptionTree::ReleaseHiddenSelection() {
  if (!selection_ || IsVisible(selection_)) return;
  selection_->Select(false);
  // Cleared before the notification, so an owner that asks for the selection already gets null.
  selection_ = nullptr;
  Notify(kNotifySelectionChanged, nullptr);
  Invalidate();
}

void COptionTree::ExpandAll(COptionTreeItem* item, bool expand) {
  ForEachItem(item ? item : &root_, [&](COptionTreeItem& row) {
    row.Expand(expand);
    return true;
  });
  UpdatedItems();
}

void COptionTree::RefreshItems(COptionTreeItem* item) {
  ForEachItem(item ? item : &root_, [](COptionTreeItem& row) {
    row.RefreshEditor();
    return true;
  });
  UpdatedItems();
}

void COptionTree::ForEachItem(COptionTreeItem* start, const std::function<bool(COptionTreeItem&)>& callback) {
  if (!start) start = &root_;
  if (start != &root_ && !callback(*start)) return;
  // Children may be deleted by a callback of a later sibling's walk only
  // through the tree, which empties no list it is walking here.
  for (std::size_t n = 0; n < start->children_.size(); ++n) ForEachItem(start->children_[n].get(), callback);
}

bool COptionTree::IsAnyValueModified() {
  bool modified = false;
  ForEachItem(&root_, [&](COptionTreeItem& row) {
    // Returning false skips only a row's children; the walk goes on with its siblings. The test of
    // the flag keeps later rows from being examined, and FindById holds on to its first match in
    // the same way.
    if (!modified && row.IsValueModified()) modified = true;
    return !modified;
  });
  return modified;
}

COptionTreeItem* COptionTree::FindById(COptionTreeItem::Id id) {
  COptionTreeItem* found = nullptr;
  ForEachItem(&root_, [&](COptionTreeItem& row) {
    if (!found && row.GetId() == id) found = &row;
    return !found;
  });
  return found;
}

void COptionTree::RebuildVisible() {
  visible_.clear();
  int y = 0;
  for (auto& child : root_.children_) AddVisible(*child, 0, y);
}

void COptionTree::AddVisible(COptionTreeItem& item, int x, int& y) {
  visible_.push_back(&item);
  const int height = item.GetRowHeight();
  // Locations and expand boxes count from the top of the content, value rectangles from the top of
  // the window. With offset 30, a row at y 50 and 20 high gets a value rectangle from 20 to 39 but
  // an expand box from 53 to 61. HitTest adds the offset to the point for this reason.
  const int top = y - scroll_offset_;
  item.SetLocation({x, y});
  item.SetValueRect({column_ + 3, top, client_width_ - 3, top + height - 1});
  item.SetExpandBox(item.HasChildren() ? OptionRect{4, y + 3, 12, y + 11} : OptionRect{});
  y += height;
  if (!item.IsExpanded()) return;
  // Children of a category start at the category's own x; other rows indent theirs.
  const int indent = item.IsCategory() ? 0 : GetOptionMetricPixels(kMetricIndent);
  for (auto& child : item.children_) AddVisible(*child, x + indent, y);
}

bool COptionTree::IsVisible(const COptionTreeItem* item) const {
  return std::find(visible_.begin(), visible_.end(), item) != visible_.end();
}

OptionRect COptionTree::GetLabelExtent() const {
  OptionRect widest;
  bool any = false;
  for (COptionTreeItem* row : visible_) {
    if (row->IsCategory() || !row->GetParent() || !row->GetParent()->IsExpanded()) continue;
    if (!any || row->GetLabelTextRect().right > widest.right) widest = row->GetLabelTextRect();
    any = true;
  }
  return widest;
}

OptionTreeHitResult COptionTree::HitTest(OptionPoint point) const {
  const OptionPoint unscrolled{point.x, point.y + scroll_offset_};
  const int half = GetOptionMetricPixels(kMetricSplitterHalf);
  for (COptionTreeItem* row : visible_) {
    if (!row->HitsRow(unscrolled)) continue;
    // A category has no splitter, so a point near the column there falls through to the expand box
    // or the label.
    if (!row->IsCategory() && point.x >= column_ - half && point.x <= column_ + half) return {kHitSplitter, row};
    if (point.x > column_ + half) return {kHitValue, row};
    if (row->GetExpandBox().Contains(unscrolled)) return {kHitExpandBox, row};
    return {kHitLabel, row};
  }
  return {};
}

int COptionTree::GetTotalHeight() {
  int total = 0;
  for (auto& child : root_.children_) total += child->GetTotalHeight();
  return total;
}

void COptionTree::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
  ApplyColumn();
  UpdatedItems();
}

void COptionTree::SetColumn(int x) {
  wanted_column_ = std::max(x, GetOptionMetricPixels(kMetricMarginColumn));
  ApplyColumn();
  Invalidate();
}

void COptionTree::ApplyColumn() {
  int column = wanted_column_;
  // Only column_ is narrowed, never wanted_column_, so a wider window can bring the wanted
  // position back.
  if (client_width_ > 0 && client_height_ > 0)
    column = std::min(column, client_width_ - GetOptionMetricPixels(kMetricMarginColumn));
  if (column != column_) {
    column_ = column;
    RebuildVisible();
  }
}

int COptionTree::ClampTrackedColumn(int x) const {
  const int lowest = GetOptionMetricPixels(kMetricMarginColumn) + kTrackMargin;
  // The lower limit is applied last and wins when the window is too narrow for both. At width 400
  // the upper limit is 375.
  return std::max(lowest, std::min(x, client_width_ - kTrackMargin));
}

int COptionTree::GetScrollMaximum() { return GetTotalHeight() + 3; }

void COptionTree::ScrollTo(int position) {
  const int page = client_height_ + 1;
  // Total height 500 and client height 200 give 503 - 201 = 302 as the furthest offset. Content
  // shorter than the window makes this negative, so the clamp to 0 must come second.
  position = std::min(position, GetScrollMaximum() - page);
  position = std::max(0, position);
  if (position == scroll_offset_) return;
  scroll_offset_ = position;
  RebuildVisible();
  Invalidate();
}

ColorRef COptionTree::GetColor(int index) const {
  ColorRef colour = 0;
  colours_.GetColor(index, colour, system_);
  return colour;
}

void COptionTree::SetNotify(bool on, Owner owner) {
  // The owner is replaced even when `on` is false; Notify then stays silent until the option bit
  // is set.
  owner_ = std::move(owner);
  SetOption(kOptionNotify, on);
}

long COptionTree::Notify(int code, COptionTreeItem* item) {
  if (!(options_ & kOptionNotify) || !owner_ || !IsSentCode(code)) return 0;
  return owner_(code, item);
}

}  // namespace kelo::views::option_tree
