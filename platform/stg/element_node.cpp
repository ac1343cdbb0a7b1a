#include "platform/stg/element_node.h"

namespace kelo::stg {

// Deep trees are taken apart without recursion, so that no depth a file can
// describe exhausts the stack.
ElementNode::~ElementNode() {
  std::vector<std::shared_ptr<ElementNode>> pending;
  for (auto& [name, child] : children) pending.push_back(std::move(child));
  children.clear();
  while (!pending.empty()) {
    std::shared_ptr<ElementNode> node = std::move(pending.back());
    pending.pop_back();
    // A child that is held elsewhere too (by an open object, or by the tree
    // a reload merged it into) keeps its own children.
    if (node.use_count() > 1) continue;
    for (auto& [name, child] : node->children) pending.push_back(std::move(child));
    node->children.clear();
  }
}

}  // namespace kelo::stg
