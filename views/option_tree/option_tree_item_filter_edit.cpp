#include "views/option_tree/option_tree_item_filter_edit.h"

#include "platform/ui/child_window.h"
#include "views/common/filter_edit.h"
#include "views/option_tree/option_tree_list.h"

namespace kelo::views::option_tree {

bool COptionTreeItemFilterEdit::CreateFilterEditItem(COptionTreeList& list, const std::string& expression,
                                                     unsigned options) {
  expression_ = expression.empty() ? std::string(".*") : expression;
  return CreateEditItem(list, options & kOptionFrame, 0);
}

CFilterEdit* COptionTreeItemFilterEdit::GetFilterEdit() const { return static_cast<CFilterEdit*>(GetTextBox()); }

wxTextCtrl* COptionTreeItemFilterEdit::NewTextBox(COptionTreeList& list, long style) {
  auto* box = kelo::ui::MakeChildWindow<CFilterEdit>(&list, wxID_ANY, false, false, nullptr, style);
  // A pattern that does not compile was reported by the box; it then checks
  // against ".*" and marks nothing.
  box->SetRegEx(expression_);
  return box;
}

}  // namespace kelo::views::option_tree
