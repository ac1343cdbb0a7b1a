// COptionTreeItemContainer: the value binding of one option-tree row. The
// row owns it and calls it through its item operations; without a binding
// a row keeps what it shows. The property view's bindings to storage
// properties derive from it.
#pragma once

namespace kelo::views::option_tree {

class COptionTreeItem;

class COptionTreeItemContainer {
 public:
  explicit COptionTreeItemContainer(COptionTreeItem* item) : item_(item) {}
  virtual ~COptionTreeItemContainer() = default;
  COptionTreeItemContainer(const COptionTreeItemContainer&) = delete;
  COptionTreeItemContainer& operator=(const COptionTreeItemContainer&) = delete;

  // When the row's editor is made: choices, then the value.
  virtual void Load() { Show(); }
  // The value is read again from its source and shown.
  virtual void Reload() { Show(); }
  // A value held back is written to its source.
  virtual void Flush() {}
  // The shown value is written to its source.
  virtual void Commit() = 0;
  // The source's value is shown.
  virtual void Show() = 0;
  // After each edit of the shown value.
  virtual void UpdateModified() = 0;
  // After the user expanded or collapsed the row.
  virtual void OnExpandChanged(bool /*expanded*/) {}
  // Whether the shown value differs from the source's.
  virtual bool IsValueModified() const { return false; }
  virtual bool IsValid() const { return true; }
  // Whether the shown value has been changed and differs (the label font).
  virtual bool IsModified() const { return false; }

  COptionTreeItem* GetItem() const { return item_; }

 private:
  COptionTreeItem* item_;  // the row that owns this binding
};

}  // namespace kelo::views::option_tree
