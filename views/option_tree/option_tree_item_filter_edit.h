// COptionTreeItemFilterEdit: the filter-edit row (kind 13), an edit row
// whose box is a filter edit field over a regular expression: a text that
// does not match is marked once the box loses the focus. Typing is not
// refused; what the row's value becomes is decided by its binding.
//
// Options: 0x100 framed box, nothing else.
#pragma once

#include <string>

#include "views/option_tree/option_tree_item_edit.h"

namespace kelo::views {
class CFilterEdit;
}  // namespace kelo::views

namespace kelo::views::option_tree {

class COptionTreeItemFilterEdit : public COptionTreeItemEdit {
 public:
  COptionTreeItemFilterEdit() : COptionTreeItemEdit(kKindFilterEdit) {}
  // An empty expression stands for ".*". False when detached or made already.
  bool CreateFilterEditItem(COptionTreeList& list, const std::string& expression, unsigned options);
  const std::string& GetExpression() const { return expression_; }
  // The box while the row has one, else null.
  CFilterEdit* GetFilterEdit() const;

 protected:
  wxTextCtrl* NewTextBox(COptionTreeList& list, long style) override;

 private:
  std::string expression_ = ".*";
};

}  // namespace kelo::views::option_tree
