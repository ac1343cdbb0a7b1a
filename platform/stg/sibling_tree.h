// The red-black tree of one storage's children as the directory stores it:
// entries linked by stream id (left, right, the parent's child), ordered by
// ElementNameLess. Insertion and removal keep the red-black rules and touch
// O(log n) entries, each of which is marked changed in the directory.
//
// A tree read from a file may break the rules (other writers keep all nodes
// black, or order names by other case tables); Valid finds that, and Rebuild
// lays the children out anew as a balanced tree.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/stg/directory.h"

namespace kelo::stg {

class SiblingTree {
 public:
  SiblingTree(Directory& directory, ElementNode& parent) : directory_(directory), parent_(parent) {}

  // Requires: node has an id, is not in the tree, and no sibling in the tree
  // has its name.
  void Insert(ElementNode& node);
  // Requires: node is in the tree. A tree found broken on the way is laid
  // out anew from the parent's children, without node.
  void Erase(ElementNode& node);

  // Whether the tree holds exactly the parent's children, in order, and keeps
  // the red-black rules.
  bool Valid() const;
  // Links the parent's children (except leave_out) as a balanced tree: the
  // middle element at the top, the deepest level red when the tree has more
  // than one, every other node black.
  void Rebuild(const ElementNode* leave_out = nullptr);

 private:
  ElementNode& Node(std::uint32_t sid) const { return *directory_.At(sid); }
  bool Red(std::uint32_t sid) const;
  void SetColor(std::uint32_t sid, std::uint8_t color);
  // Makes the link that points at from (in above, or the parent's child when
  // above is kNoStream) point at to.
  void Replace(std::uint32_t above, std::uint32_t from, std::uint32_t to);
  // Rotates x (below above) so that its right child (leftwards) or its left
  // child takes its place; answers that child.
  std::uint32_t Rotate(std::uint32_t above, std::uint32_t x, bool leftwards);
  // Restores the rules after a black node left the place of x (kNoStream
  // for an empty place), which is the left or right child of path.back().
  // Answers false when the tree proves broken.
  bool FixAfterErase(std::vector<std::uint32_t>& path, std::uint32_t x, bool x_left);
  std::uint32_t Build(const std::vector<std::uint32_t>& sids, int lo, int hi, int depth, int red_depth);

  Directory& directory_;
  ElementNode& parent_;
};

}  // namespace kelo::stg
