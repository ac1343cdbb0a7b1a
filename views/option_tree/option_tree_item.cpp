/*
 * Runs a row's editing cycle and answers for its looks. Activate starts a round by clearing
 * committed_ and calling the kind's ShowEditor; Commit then writes through the binding, notifies
 * the tree and closes the editor, while Cancel has the binding show its value again instead. The
 * binding methods forward to binding_ and do nothing without one. Colours fall back from the row
 * to its tree, and the description falls back to the parents.
 */
#include "views/option_tree/option_tree_item.h"

#include <algorithm>

#include "views/option_tree/option_tree.h"

namespace kelo::views::option_tree {

COptionTreeItem::~COptionTreeItem() = default;

void COptionTreeItem::CommitToBinding() {
  if (binding_) binding_->Commit();
}

void COptionTreeItem::RevertFromBinding() {
  if (binding_) binding_->Show();
}

void COptionTreeItem::NotifyValueEdited() {
  Notify(kNotifyItemEditing);
  if (binding_) binding_->UpdateModified();
}

void COptionTreeItem::LoadFromBinding() {
  if (binding_) binding_->Load();
}

void COptionTreeItem::FlushBinding() {
  if (binding_) binding_->Flush();
}

bool COptionTreeItem::IsValueModified() const { return binding_ && binding_->IsValueModified(); }

void COptionTreeItem::ReloadFromBinding() {
  if (binding_) binding_->Reload();
}

bool COptionTreeItem::IsValueValid() const { return binding_ ? binding_->IsValid() : valid_; }

bool COptionTreeItem::IsBindingModified() const { return binding_ && binding_->IsModified(); }

void COptionTreeItem::Activate() {
  active_ = true;
  committed_ = false;
  ShowEditor();
}

void COptionTreeItem::Deactivate() {
  active_ = false;
  HideEditor();
}

// committed_ stays set until the next Activate, so a second call, such as one from a kind's
// OnUnselected, neither writes nor notifies again. It is set before the binding and the
// notification run, so a Commit they cause ends early too.
void COptionTreeItem::Commit() {
  active_ = false;
  if (committed_) return;
  committed_ = true;
  if (!tree_) return;
  CommitToBinding();
  Notify(kNotifyItemCommitted);
  Deactivate();
  // Tested again because the notification's handler may have detached the row.
  if (tree_) tree_->RefreshItems(this);
}

bool COptionTreeItem::Cancel() {
  active_ = false;
  if (!tree_) return false;
  RevertFromBinding();
  Deactivate();
  tree_->RefreshItems(this);
  return true;
}

void COptionTreeItem::Select(bool selected) {
  selected_ = selected;
  if (selected) {
    OnSelected();
    return;
  }
  if (active_ && tree_) {
    Commit();
    Deactivate();
  }
  OnUnselected();
}

void COptionTreeItem::Expand(bool expanded) { expanded_ = expanded; }

int COptionTreeItem::GetRowHeight() {
  if (row_height_ == -1 && tree_) row_height_ = GetOptionMetricPixels(kMetricRowHeight);
  return row_height_;
}

int COptionTreeItem::GetTotalHeight() {
  int total = GetRowHeight();
  if (expanded_) {
    for (const auto& child : children_) total += child->GetTotalHeight();
  }
  return total;
}

bool COptionTreeItem::IsCategory() const { return tree_ && parent_ == &tree_->Root(); }

ColorRef COptionTreeItem::GetColor(int index) const {
  ColorRef colour = 0;
  if (colours_.HasColor(index) || !tree_) {
    colours_.GetColor(index, colour, tree_ ? tree_->GetSystemColours() : SystemColours());
    return colour;
  }
  return tree_->GetColor(index);
}

// Climbs to the nearest ancestor with a description; the root, having no parent, ends the climb.
std::string COptionTreeItem::GetInfoText() const {
  if (!info_.empty() || !parent_) return info_;
  return parent_->GetInfoText();
}

long COptionTreeItem::Notify(int code) { return tree_ ? tree_->Notify(code, this) : 0; }

// Selection outranks a disabled tree, and highlight outranks validity: a selected invalid row
// gives 11 even in a disabled tree, where an unselected one gives 8.
int COptionTreeItem::GetLabelColorIndex(bool tree_enabled) const {
  const bool valid = IsValueValid();
  if (selected_) return highlighted_ ? 13 : valid ? 7 : 11;
  if (!tree_enabled) return 8;
  return highlighted_ ? 12 : valid ? 6 : 10;
}

ColorRef COptionTreeItem::GetLabelColor(bool tree_enabled, bool focused) const {
  constexpr int kUnfocusedSelection = 4;
  constexpr int kSelectedLabel = 7;
  const int index = GetLabelColorIndex(tree_enabled);
  // One colour set by the row or tree at any of these three indexes is enough to keep the normal
  // colour.
  const bool desktops = !HasOwnColor(index) && !HasOwnColor(kSelectedLabel) && !HasOwnColor(kUnfocusedSelection);
  if (!selected_ || focused || !desktops || !tree_ || !tree_->GetSystemColours()) return GetColor(index);
  return tree_->GetSystemColours()(SystemColour::kInactiveCaptionText);
}

bool COptionTreeItem::HasOwnColor(int index) const {
  return colours_.HasColor(index) || (tree_ && tree_->GetColors().HasColor(index));
}

// A row that is not a direct child gives children_.size(), which is no valid index.
std::size_t COptionTreeItem::IndexOf(const COptionTreeItem* child) const {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  return static_cast<std::size_t>(found - children_.begin());
}

OptionRect COptionTreeItem::GetEditorRect() const {
  OptionRect rect = value_rect_;
  rect.top += 2;
  return rect;
}

}  // namespace kelo::views::option_tree
