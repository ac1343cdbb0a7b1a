// COptionTreeItemStatic: a row that only shows a text (kind 1), never
// editable. Its binding sets the text.
#pragma once

#include <string>

#include "views/option_tree/option_tree_item.h"

namespace kelo::views::option_tree {

class COptionTreeItemStatic : public COptionTreeItem {
 public:
  COptionTreeItemStatic() { SetKind(kKindStatic); }
  // Options are stored only.
  bool CreateStaticItem(unsigned options) {
    options_ = options;
    if (!IsAttached()) return false;
    LoadFromBinding();
    return true;
  }
  void SetStaticText(std::string text) { text_ = std::move(text); }
  std::string GetValueText() const override { return text_; }

 private:
  std::string text_;
  unsigned options_ = 0;
};

}  // namespace kelo::views::option_tree
