/*
 * Keeps one parent's elements in a red-black tree ordered by name, with links held as element
 * numbers. Insert and Erase note the path from the top as they descend, and rebalancing climbs by
 * that path, telling Rotate and Replace which node lies above. Changes to nodes in the tree are
 * marked in the directory. When Erase meets a tree that breaks the rules it depends on, Rebuild
 * lays it out again from the parent's children.
 */
#include "platform/stg/sibling_tree.h"

namespace kelo::stg {

using cfb::kBlack;
using cfb::kNoStream;
using cfb::kRed;

bool SiblingTree::Red(std::uint32_t sid) const { return sid != kNoStream && Node(sid).color == kRed; }

void SiblingTree::SetColor(std::uint32_t sid, std::uint8_t color) {
  ElementNode& n = Node(sid);
  if (n.color == color) return;
  n.color = color;
  directory_.MarkChanged(sid);
}

void SiblingTree::Replace(std::uint32_t above, std::uint32_t from, std::uint32_t to) {
  if (above == kNoStream) {
    parent_.child = to;
    directory_.MarkChanged(parent_.sid);
    return;
  }
  // from must be a child of above, as whatever is not its left child is treated as the right.
  ElementNode& a = Node(above);
  (a.left == from ? a.left : a.right) = to;
  directory_.MarkChanged(above);
}

// x must have a child on the side away from the turn. Turning 5 leftwards with right child 8,
// whose left child is 6, puts 8 in its place with 5 on its left, and 6 becomes the right child of
// 5.
std::uint32_t SiblingTree::Rotate(std::uint32_t above, std::uint32_t x, bool leftwards) {
  // Leftwards, x's right child takes its place and x becomes its left child.
  auto link = [](ElementNode& n, bool left) -> std::uint32_t& { return left ? n.left : n.right; };
  ElementNode& n = Node(x);
  const std::uint32_t y = link(n, !leftwards);
  ElementNode& m = Node(y);
  link(n, !leftwards) = link(m, leftwards);
  link(m, leftwards) = x;
  Replace(above, x, y);
  directory_.MarkChanged(x);
  directory_.MarkChanged(y);
  return y;
}

void SiblingTree::Insert(ElementNode& node) {
  // The path from the top down to the new node's parent.
  std::vector<std::uint32_t> path;
  for (std::uint32_t x = parent_.child; x != kNoStream;) {
    path.push_back(x);
    ElementNode& n = Node(x);
    x = CompareElementNames(node.name, n.name) < 0 ? n.left : n.right;
  }
  node.left = node.right = kNoStream;
  // A red node adds no black to its path, so only a red parent can break the rules.
  node.color = kRed;
  directory_.MarkChanged(node.sid);
  if (path.empty()) {
    Replace(kNoStream, kNoStream, node.sid);
  } else {
    ElementNode& p = Node(path.back());
    (CompareElementNames(node.name, p.name) < 0 ? p.left : p.right) = node.sid;
    directory_.MarkChanged(path.back());
  }
  path.push_back(node.sid);

  // path[i] is the node that may be red below a red parent; the parent's
  // parent exists because the top is black.
  std::size_t i = path.size() - 1;
  while (i >= 2 && Red(path[i - 1])) {
    std::uint32_t p = path[i - 1], g = path[i - 2];
    const bool parent_left = Node(g).left == p;
    const std::uint32_t uncle = parent_left ? Node(g).right : Node(g).left;
    if (Red(uncle)) {
      // Recoloring keeps the black counts but may leave g red below a red node, so the check moves
      // up two levels.
      SetColor(p, kBlack);
      SetColor(uncle, kBlack);
      SetColor(g, kRed);
      i -= 2;
      continue;
    }
    const std::uint32_t above = i >= 3 ? path[i - 3] : kNoStream;
    // A node on the inner side first turns outwards.
    if (Node(p).right == path[i] && parent_left) {
      // With g 10, p 5 and the new node 7, this puts 7 below 10 and 5 below 7; the last turn then
      // raises 7 above 5 and 10.
      p = Rotate(g, p, true);
    } else if (Node(p).left == path[i] && !parent_left) {
      p = Rotate(g, p, false);
    }
    SetColor(p, kBlack);
    SetColor(g, kRed);
    Rotate(above, g, !parent_left);
    break;
  }
  // The top may have come out red; blackening it adds one black to every path alike.
  SetColor(parent_.child, kBlack);
}

void SiblingTree::Erase(ElementNode& node) {
  std::vector<std::uint32_t> path;
  std::uint32_t x = parent_.child;
  while (x != kNoStream && x != node.sid) {
    path.push_back(x);
    ElementNode& n = Node(x);
    x = CompareElementNames(node.name, n.name) < 0 ? n.left : n.right;
  }
  // The descent goes by name, so a node placed out of name order may not be met, and the tree is
  // then rebuilt without it.
  if (x == kNoStream) {
    Rebuild(&node);
    return;
  }
  path.push_back(node.sid);
  const std::size_t node_at = path.size() - 1;
  // The element that leaves its place: node itself when it lacks a child,
  // else its successor, which then takes node's place.
  if (node.left != kNoStream && node.right != kNoStream) {
    std::uint32_t y = node.right;
    path.push_back(y);
    while (Node(y).left != kNoStream) {
      y = Node(y).left;
      path.push_back(y);
    }
  }
  const std::uint32_t y = path.back();
  ElementNode& leaving = Node(y);
  const std::uint32_t x_child = leaving.left != kNoStream ? leaving.left : leaving.right;
  const std::uint8_t removed_color = leaving.color;
  path.pop_back();
  const std::uint32_t y_above = path.empty() ? kNoStream : path.back();
  const bool x_left = y_above != kNoStream && Node(y_above).left == y;
  Replace(y_above, y, x_child);
  if (y != node.sid) {
    const std::uint32_t node_above = node_at > 0 ? path[node_at - 1] : kNoStream;
    // Copied only after the Replace above: when the successor is node's own right child,
    // node.right already holds x_child, so y does not end up linked to itself.
    leaving.left = node.left;
    leaving.right = node.right;
    leaving.color = node.color;
    Replace(node_above, node.sid, y);
    directory_.MarkChanged(y);
    path[node_at] = y;
  }
  node.left = node.right = kNoStream;
  if (removed_color == kBlack && !FixAfterErase(path, x_child, x_left)) Rebuild(&node);
}

// The place of x, which may be empty, is one black short; path holds the nodes above it and x_left
// its side. A false result can leave the tree partly changed, so the caller must rebuild.
bool SiblingTree::FixAfterErase(std::vector<std::uint32_t>& path, std::uint32_t x, bool x_left) {
  while (!path.empty() && !Red(x)) {
    std::uint32_t p = path.back();
    std::uint32_t above = path.size() >= 2 ? path[path.size() - 2] : kNoStream;
    std::uint32_t w = x_left ? Node(p).right : Node(p).left;
    // A black place always has a sibling in a tree that keeps the rules.
    if (w == kNoStream) return false;
    // A red sibling is turned above p, which puts one more node above x; the path is changed to
    // match.
    if (Red(w)) {
      SetColor(w, kBlack);
      SetColor(p, kRed);
      Rotate(above, p, x_left);
      path.back() = w;
      path.push_back(p);
      above = w;
      w = x_left ? Node(p).right : Node(p).left;
      if (w == kNoStream) return false;
    }
    std::uint32_t near = x_left ? Node(w).left : Node(w).right;
    std::uint32_t far = x_left ? Node(w).right : Node(w).left;
    if (!Red(near) && !Red(far)) {
      // Both sides of p are now one short, so the shortage moves up to p; if p is red, the loop
      // ends and p is blackened.
      SetColor(w, kRed);
      x = p;
      path.pop_back();
      x_left = !path.empty() && Node(path.back()).left == x;
      continue;
    }
    if (!Red(far)) {
      SetColor(near, kBlack);
      SetColor(w, kRed);
      // near rises to be the sibling and the old w, now red, becomes far, as the last turn needs.
      w = Rotate(p, w, !x_left);
      far = x_left ? Node(w).right : Node(w).left;
    }
    SetColor(w, Node(p).color);
    SetColor(p, kBlack);
    SetColor(far, kBlack);
    Rotate(above, p, x_left);
    return true;
  }
  if (x != kNoStream) SetColor(x, kBlack);
  return true;
}

bool SiblingTree::Valid() const {
  const std::size_t expected = parent_.children.size();
  if (Red(parent_.child)) return false;
  // Every element once, each a child of this parent; no red below a red;
  // the same number of black nodes on every path.
  struct Item {
    std::uint32_t sid;
    int blacks;
    bool parent_red;
  };
  std::vector<Item> stack{{parent_.child, 0, false}};
  std::size_t seen = 0;
  int leaf_blacks = -1;
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    if (item.sid == kNoStream) {
      if (leaf_blacks < 0) leaf_blacks = item.blacks;
      if (leaf_blacks != item.blacks) return false;
      continue;
    }
    const ElementNode* n = directory_.At(item.sid);
    // The count also stops a walk whose links form a loop.
    if (!n || n->parent != &parent_ || ++seen > expected) return false;
    const bool red = n->color == kRed;
    if (red && item.parent_red) return false;
    const int blacks = item.blacks + (red ? 0 : 1);
    stack.push_back({n->left, blacks, red});
    stack.push_back({n->right, blacks, red});
  }
  // A count alone would pass one element met twice in place of another; the strict name order
  // below does not.
  if (seen != expected) return false;
  // In order, every name above the one before it.
  const ElementNode* previous = nullptr;
  std::vector<std::uint32_t> path;
  for (std::uint32_t x = parent_.child; x != kNoStream || !path.empty();) {
    for (; x != kNoStream; x = Node(x).left) path.push_back(x);
    const ElementNode& n = Node(path.back());
    path.pop_back();
    if (previous && CompareElementNames(previous->name, n.name) >= 0) return false;
    previous = &n;
    x = n.right;
  }
  return true;
}

std::uint32_t SiblingTree::Build(const std::vector<std::uint32_t>& sids, int lo, int hi, int depth,
                                 int red_depth) {
  if (lo > hi) return kNoStream;
  const int mid = lo + (hi - lo) / 2;
  const std::uint32_t sid = sids[mid];
  ElementNode& n = Node(sid);
  n.color = depth == red_depth ? kRed : kBlack;
  n.left = Build(sids, lo, mid - 1, depth + 1, red_depth);
  n.right = Build(sids, mid + 1, hi, depth + 1, red_depth);
  directory_.MarkChanged(sid);
  return sid;
}

void SiblingTree::Rebuild(const ElementNode* leave_out) {
  std::vector<std::uint32_t> sids;
  sids.reserve(parent_.children.size());
  for (const auto& [name, child] : parent_.children)
    if (child.get() != leave_out) sids.push_back(child->sid);
  const int count = static_cast<int>(sids.size());
  int levels = 0;
  while ((1 << (levels + 1)) <= count) ++levels;  // the deepest level of a balanced tree
  // Only the deepest level is red, which keeps the black counts equal. Six sids give levels 2: the
  // third is on top, the first and fifth below it, and the other three are red. A single element
  // has no deeper level, and -1 keeps it black.
  parent_.child = Build(sids, 0, count - 1, 0, levels > 0 ? levels : -1);
  directory_.MarkChanged(parent_.sid);
}

}  // namespace kelo::stg
