#include "platform/stg/directory.h"

#include <algorithm>

#include "platform/stg/sibling_tree.h"

namespace kelo::stg {

void Directory::Start(ElementNode& root) {
  pages_.clear();
  Put(0, &root);
  ids_ = 1;
  free_.clear();
  changed_flags_.clear();
  changed_.clear();
  root.sid = 0;
  root.left = root.right = root.child = cfb::kNoStream;
  root.tree_checked = true;
  MarkChanged(0);
}

void Directory::Adopt(ElementNode& root, std::size_t entries) {
  pages_.clear();
  ids_ = std::max<std::size_t>(entries, 1);
  free_.clear();
  changed_flags_.clear();
  changed_.clear();
  scanned_.clear();
  std::vector<ElementNode*> stack{&root};
  while (!stack.empty()) {
    ElementNode* n = stack.back();
    stack.pop_back();
    Place(*n);
    for (auto& [name, child] : n->children) stack.push_back(child.get());
  }
}

void Directory::Place(ElementNode& node) {
  ids_ = std::max<std::size_t>(ids_, std::size_t{node.sid} + 1);
  Put(node.sid, &node);
  free_.erase(node.sid);
  node.tree_checked = false;
}

void Directory::Put(std::uint32_t sid, ElementNode* node) {
  const std::size_t page = sid / kIdsPerPage;
  if (page >= pages_.size()) pages_.resize(page + 1);
  if (!pages_[page]) pages_[page] = std::make_unique<ElementNode*[]>(kIdsPerPage);
  pages_[page][sid % kIdsPerPage] = node;
}

void Directory::MarkScanned(std::size_t d) {
  if (d >= scanned_.size()) scanned_.resize(d + 1, 0);
  scanned_[d] = 1;
}

void Directory::NoteFree(std::uint32_t sid) {
  if (sid < ids_ && !At(sid)) free_.insert(sid);
}

std::uint32_t Directory::TakeId(ElementNode& node) {
  std::uint32_t sid;
  if (!free_.empty()) {
    sid = *free_.begin();
    free_.erase(free_.begin());
  } else {
    sid = static_cast<std::uint32_t>(ids_++);
  }
  Put(sid, &node);
  node.sid = sid;
  return sid;
}

void Directory::PrepareTree(ElementNode& parent) {
  // A tree not wholly in memory is checked once it is; insertion keeps the
  // order of whatever tree it is given (tree_reader.h reaches its path).
  if (parent.tree_checked || !parent.children_complete) return;
  SiblingTree tree(*this, parent);
  if (!tree.Valid()) tree.Rebuild();
  parent.tree_checked = true;
}

void Directory::Link(ElementNode& parent, ElementNode& child) {
  PrepareTree(parent);
  if (child.sid == cfb::kNoStream) {
    TakeId(child);
    // A new storage's tree is empty, which keeps every rule.
    child.tree_checked = true;
  }
  SiblingTree(*this, parent).Insert(child);
}

void Directory::Unlink(ElementNode& parent, ElementNode& child) {
  PrepareTree(parent);
  SiblingTree(*this, parent).Erase(child);
}

void Directory::Free(ElementNode& node) {
  std::vector<ElementNode*> stack{&node};
  while (!stack.empty()) {
    ElementNode* n = stack.back();
    stack.pop_back();
    if (n->sid != cfb::kNoStream && At(n->sid) == n) {
      Put(n->sid, nullptr);
      free_.insert(n->sid);
      MarkChanged(n->sid);
    }
    n->sid = cfb::kNoStream;
    for (auto& [name, child] : n->children) stack.push_back(child.get());
  }
}

void Directory::MarkChanged(std::uint32_t sid) {
  if (sid == cfb::kNoStream) return;
  if (sid >= changed_flags_.size()) changed_flags_.resize(std::size_t{sid} + 1, 0);
  if (changed_flags_[sid]) return;
  changed_flags_[sid] = 1;
  changed_.push_back(sid);
}

void Directory::ClearChanged() {
  for (std::uint32_t sid : changed_) changed_flags_[sid] = 0;
  changed_.clear();
}

}  // namespace kelo::stg
