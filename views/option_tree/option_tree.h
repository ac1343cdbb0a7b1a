// COptionTree: the model of the option tree that the property view shows
// (and the settings dialogs reuse): rows under an invisible root row, the
// selection, the column position (the split between label and value
// column), the chain of visible rows with their geometry, the vertical
// scroll position, the tree colours and the notifications to an owner.
//
// The tree's windows (COptionTreeWindow) paint and drive this model; the
// model itself draws nothing and runs headless. It tells its window of a
// change through the view hooks (RowsChanged, Invalidate).
//
// Ownership: the tree owns every row; a deleted row is gone, and any
// operation that deletes rows empties the visible chain first, so no stale
// row pointer survives there. GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "views/option_tree/option_colors.h"
#include "views/option_tree/option_geometry.h"
#include "views/option_tree/option_tree_item.h"
#include "views/option_tree/option_tree_metrics.h"

namespace kelo::views::option_tree {

// Option bits.
enum OptionTreeOption : unsigned {
  kOptionShowInfo = 0x1,
  kOptionNotify = 0x2,
  kOptionInfoPlaceholder = 0x4,
  kOptionShadeMargin = 0x8,
  kOptionShadeCategories = 0x10,
  kOptionSkipReadOnly = 0x20,
};

// Notification codes sent to the owner.
enum OptionTreeNotification : int {
  kNotifyClick = -2,
  kNotifyDoubleClick = -3,
  kNotifyItemInsert = -1101,
  kNotifyItemDelete = -1102,
  kNotifyDeleteAllItems = -1103,
  kNotifyItemCommitted = -1105,
  kNotifyItemButtonClick = -1106,
  kNotifySelectionChanged = -1107,
  kNotifyItemExpanding = -1108,
  kNotifyColumnClick = -1109,
  kNotifyPropClick = -1110,
  kNotifyBeginDrag = -1111,
  kNotifyItemEditing = -1112,
  kNotifyItemChanged = -1113,
};

// Hit test results.
enum OptionTreeHit : int {
  kHitLabel = 2024,
  kHitSplitter = 2025,
  kHitExpandBox = 2026,
  kHitValue = 2027,
  kHitNothing = 2028,
};

struct OptionTreeHitResult {
  int code = kHitNothing;
  COptionTreeItem* item = nullptr;
};

class COptionTree {
 public:
  // The owner's answer; non-zero vetoes where the sender honours it.
  using Owner = std::function<long(int code, COptionTreeItem* item)>;
  // What the tree's windows do for the model.
  struct View {
    std::function<void()> invalidate;     // repaint
    std::function<void()> rows_changed;   // scroll range and visible rows
    std::function<bool()> has_focus;      // the focus lies in the tree
  };

  COptionTree();
  ~COptionTree();
  COptionTree(const COptionTree&) = delete;
  COptionTree& operator=(const COptionTree&) = delete;

  // ---- rows ----
  COptionTreeItem& Root() { return root_; }
  // Inserts the row under parent (null: the root) after `after` (null: as
  // the last child), hands it the next id and sends -1101. Null: null.
  COptionTreeItem* InsertItem(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent,
                              COptionTreeItem* after = nullptr, bool redraw = true);
  // Deletes the row and its subtree (null: every row), sending -1102 for
  // the row first and then for each child.
  void DeleteItem(COptionTreeItem* item);
  void DeleteAllItems();
  void UpdatedItems();

  // ---- selection ----
  COptionTreeItem* GetSelection() const { return selection_; }
  void SetSelection(COptionTreeItem* item);
  void SelectItem(COptionTreeItem* item);
  COptionTreeItem* SelectNext();
  COptionTreeItem* SelectPrevious();
  COptionTreeItem* SelectFirst();
  COptionTreeItem* SelectLast();
  void EnsureVisible(COptionTreeItem* item);
  // The selection, when it lies no longer in the visible chain, is
  // deselected and -1107 sent without a row.
  void ReleaseHiddenSelection();

  // ---- walks ----
  void ExpandAll(COptionTreeItem* item, bool expand);
  void RefreshItems(COptionTreeItem* item);
  // Pre-order from start (the root itself skipped); false from the
  // callback skips that row's children.
  void ForEachItem(COptionTreeItem* start, const std::function<bool(COptionTreeItem&)>& callback);
  bool IsAnyValueModified();
  COptionTreeItem* FindById(COptionTreeItem::Id id);

  // ---- visible rows and geometry ----
  // Rebuilds the visible chain and the rows' locations, value rectangles
  // and expand boxes for the current client width.
  void RebuildVisible();
  const std::vector<COptionTreeItem*>& GetVisible() const { return visible_; }
  bool IsVisible(const COptionTreeItem* item) const;
  OptionRect GetLabelExtent() const;
  OptionTreeHitResult HitTest(OptionPoint point) const;
  // Sum of the total heights of the top-level rows.
  int GetTotalHeight();

  // ---- column and scrolling ----
  // The column a tree starts with; a tree sized to its labels keeps it as
  // the least.
  static constexpr int kDefaultColumn = 150;
  void SetClientSize(int width, int height);
  int GetClientWidth() const { return client_width_; }
  int GetClientHeight() const { return client_height_; }
  // Kept within [metric 5, client width - metric 5] (no upper bound while
  // the tree has no size). The column asked for is remembered: a tree made
  // narrow for a moment (while its window is laid out) shows it again when
  // it grows.
  void SetColumn(int x);
  int GetColumn() const { return column_; }
  // The column asked for, kept within the client width as it is now.
  void RefitColumn() {
    ApplyColumn();
    Invalidate();
  }
  // The column a splitter drag or keyboard tracking ends on.
  int ClampTrackedColumn(int x) const;
  int GetScrollOffset() const { return scroll_offset_; }
  int GetScrollMaximum();
  // Clamped to [0, maximum - (client height + 1)].
  void ScrollTo(int position);

  // ---- colours, options, owner ----
  void SetColor(int index, ColorRef colour) { colours_.SetColor(index, colour); }
  ColorRef GetColor(int index) const;
  const COptionColors& GetColors() const { return colours_; }
  void SetSystemColours(SystemColours system) { system_ = std::move(system); }
  const SystemColours& GetSystemColours() const { return system_; }
  unsigned GetOptions() const { return options_; }
  void SetOptions(unsigned options) { options_ = options; }
  void SetOption(unsigned option, bool on) { options_ = on ? options_ | option : options_ & ~option; }
  void SetNotify(bool on, Owner owner);
  long Notify(int code, COptionTreeItem* item);
  void SetView(View view) { view_ = std::move(view); }
  bool HasFocus() const { return view_.has_focus && view_.has_focus(); }
  void Invalidate() const;
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  void DisableInput(bool disabled) { input_disabled_ = disabled; }
  bool IsInputDisabled() const { return input_disabled_; }

 private:
  void Attach(COptionTreeItem& item, COptionTreeItem* parent);
  void DeleteSubtree(COptionTreeItem& target);
  void AddVisible(COptionTreeItem& item, int x, int& y);
  void ReselectAfterMove(COptionTreeItem* previous);
  // The first qualifying visible row after (or before) `from`, from the
  // chain's start (or end) when `from` is none or hidden.
  COptionTreeItem* SelectFrom(bool forward, COptionTreeItem* from, COptionTreeItem* previous);

  // The wanted column within the client width, as shown.
  void ApplyColumn();

  unsigned options_ = 0;
  COptionTreeItem root_;
  COptionTreeItem* selection_ = nullptr;
  int column_ = kDefaultColumn;
  int wanted_column_ = kDefaultColumn;
  int scroll_offset_ = 0;
  bool input_disabled_ = false;
  bool enabled_ = true;
  COptionTreeItem::Id id_counter_ = 0;
  Owner owner_;
  COptionColors colours_;
  SystemColours system_;
  View view_;
  std::vector<COptionTreeItem*> visible_;
  int client_width_ = 0;
  int client_height_ = 0;
};

}  // namespace kelo::views::option_tree
