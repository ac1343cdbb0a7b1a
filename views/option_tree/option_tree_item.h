// COptionTreeItem: one row of an option tree, a label on the left and a
// value on the right, with the editing cycle of its in-place editor
// (activate, commit, cancel) and what it asks of its value binding.
//
// Ownership: the tree owns its root row, every row owns its children and
// its binding (when given with ownership). The tree pointer is null while
// the row is detached; every operation that needs the tree then does
// nothing and answers false or 0. GUI thread only.
//
// A row's id is chosen by its owner (the property view uses its
// property's identity) and is as wide as a pointer, so that identities
// never collide when cut short.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "views/option_tree/option_colors.h"
#include "views/option_tree/option_geometry.h"
#include "views/option_tree/option_tree_item_container.h"

class wxDC;
class wxWindow;

namespace kelo::views::option_tree {

class COptionTree;

// Row kinds.
enum OptionItemKind {
  kKindStatic = 1,
  kKindCheckBox = 2,
  kKindColor = 3,
  kKindComboBox = 4,
  kKindEdit = 6,
  kKindRadio = 8,
  kKindFile = 11,
  kKindIpAddress = 12,
  kKindFilterEdit = 13,
};

// Truncation flags: what did not fit when drawn (tool tips).
inline constexpr std::uint32_t kLabelTruncated = 0x1;
inline constexpr std::uint32_t kValueTruncated = 0x2;

class COptionTreeItem {
 public:
  using Id = std::uintptr_t;

  COptionTreeItem() = default;
  virtual ~COptionTreeItem();
  COptionTreeItem(const COptionTreeItem&) = delete;
  COptionTreeItem& operator=(const COptionTreeItem&) = delete;

  // ---- what the kinds override ----
  virtual void RepositionEditor() {}
  virtual void RefreshEditor() {}
  virtual void DestroyEditor() {}
  virtual void OnUnselected() {}
  virtual void OnSelected() {}
  virtual void ShowEditor() {}
  virtual void HideEditor() {}
  virtual std::string GetValueText() const { return {}; }
  virtual bool CanEdit() const { return kind_ != kKindStatic && !read_only_; }
  // Draws the value into the row while the editor is not shown: the value
  // text in grey for a read-only row.
  virtual void DrawValue(wxDC& dc, const OptionRect& rect);
  virtual void DrawValueText(wxDC& dc, const OptionRect& rect);
  // The editor window while it exists.
  virtual wxWindow* GetEditorWindow() const { return nullptr; }
  // Moves the editor window to the editor rectangle.
  void PlaceEditor(wxWindow* window) const;
  // Places the editor and hides it unless the row is active.
  void FollowEditor(wxWindow* window) const;

  // ---- binding operations ----
  void CommitToBinding();
  void RevertFromBinding();
  // Notification -1112, then the binding's modified-state update.
  void NotifyValueEdited();
  void LoadFromBinding();
  void FlushBinding();
  bool IsValueModified() const;
  void ReloadFromBinding();
  // The binding's validity answer, or the valid flag without a binding.
  bool IsValueValid() const;
  bool IsBindingModified() const;

  // ---- editing cycle ----
  void Activate();
  void Deactivate();
  // Writes through the binding once per activation, sends -1105 and
  // closes the editor.
  void Commit();
  // Shows the binding's value again and closes the editor.
  bool Cancel();
  void Select(bool selected);
  // The user expanding or collapsing a row is recorded by the list window.
  void Expand(bool expanded);

  // ---- geometry and looks ----
  int GetRowHeight();
  void SetRowHeight(int height) { row_height_ = height; }
  int GetTotalHeight();
  bool IsCategory() const;
  ColorRef GetColor(int index) const;
  void SetColor(int index, ColorRef colour) { colours_.SetColor(index, colour); }
  std::string GetInfoText() const;
  long Notify(int code);
  bool HitsRow(OptionPoint point) const { return point.y >= location_.y && point.y < location_.y + row_height_; }
  // Index of the label's colour: highlight first, then validity.
  int GetLabelColorIndex(bool tree_enabled) const;
  // The label's colour as drawn: that of its index, except on a selected
  // row without the keyboard whose selection colours are the desktop's:
  // it takes the text colour the desktop pairs with its unfocused
  // selection, which its highlight text may not stand out against.
  ColorRef GetLabelColor(bool tree_enabled, bool focused) const;
  // Whether the row or its tree has a colour of its own at the index.
  bool HasOwnColor(int index) const;

  // ---- links ----
  COptionTree* GetTree() const { return tree_; }
  bool IsAttached() const { return tree_ != nullptr; }
  COptionTreeItem* GetParent() const { return parent_; }
  const std::vector<std::unique_ptr<COptionTreeItem>>& GetChildren() const { return children_; }
  bool HasChildren() const { return !children_.empty(); }
  std::size_t IndexOf(const COptionTreeItem* child) const;

  // ---- accessors ----
  const std::string& GetLabel() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& GetInfo() const { return info_; }
  void SetInfo(std::string info) { info_ = std::move(info); }
  Id GetId() const { return id_; }
  void SetId(Id id) { id_ = id; }
  int GetKind() const { return kind_; }
  bool IsSelected() const { return selected_; }
  bool IsExpanded() const { return expanded_; }
  bool IsActive() const { return active_; }
  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  bool IsValid() const { return valid_; }
  void SetValid(bool valid) { valid_ = valid; }
  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
  bool IsMultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line) { multi_line_ = multi_line; }
  std::uint32_t GetTruncation() const { return truncation_; }
  void SetTruncation(std::uint32_t flags) { truncation_ = flags; }
  OptionPoint GetLocation() const { return location_; }
  void SetLocation(OptionPoint location) { location_ = location; }
  const OptionRect& GetValueRect() const { return value_rect_; }
  void SetValueRect(const OptionRect& rect) { value_rect_ = rect; }
  const OptionRect& GetLabelTextRect() const { return label_text_rect_; }
  void SetLabelTextRect(const OptionRect& rect) { label_text_rect_ = rect; }
  const OptionRect& GetExpandBox() const { return expand_box_; }
  void SetExpandBox(const OptionRect& rect) { expand_box_ = rect; }
  COptionTreeItemContainer* GetBinding() const { return binding_.get(); }
  void SetBinding(std::unique_ptr<COptionTreeItemContainer> binding) { binding_ = std::move(binding); }
  // The value rectangle with its top moved down by 2.
  virtual OptionRect GetEditorRect() const;

 protected:
  void SetKind(int kind) { kind_ = kind; }

 private:
  friend class COptionTree;

  std::string label_;
  std::string info_;
  Id id_ = 0;
  COptionTree* tree_ = nullptr;
  COptionTreeItem* parent_ = nullptr;
  std::vector<std::unique_ptr<COptionTreeItem>> children_;
  OptionRect expand_box_;
  OptionPoint location_;
  OptionRect value_rect_;
  bool committed_ = false;
  int row_height_ = -1;
  OptionRect label_text_rect_;
  bool selected_ = false;
  bool expanded_ = false;
  bool active_ = false;
  bool read_only_ = false;
  bool valid_ = true;
  bool highlighted_ = false;
  int kind_ = kKindStatic;
  bool multi_line_ = false;
  std::unique_ptr<COptionTreeItemContainer> binding_;
  std::uint32_t truncation_ = 0;
  COptionColors colours_;
};

}  // namespace kelo::views::option_tree
