/*
 * Maps stream ids to the elements in memory, hands out ids for new elements and collects the
 * entries the next commit must write. Start or Adopt sets the state up; after that Link gives a
 * new child its id and puts it in its parent's tree, and Unlink followed by Free takes one out for
 * good. An id that neither holds an element nor sits in a free set is unknown, and its committed
 * entry is left as it is.
 */
#include "platform/stg/directory.h"

#include <algorithm>
#include <iterator>

#include "platform/stg/sibling_tree.h"

namespace kelo::stg {

void Directory::Start(ElementNode& root, std::uint32_t ids_per_sector) {
  pages_.clear();
  ids_per_sector_ = ids_per_sector;
  cluster_sectors_.clear();
  Put(0, &root);
  ids_ = 1;
  free_.clear();
  cluster_free_.clear();
  changed_set_.clear();
  changed_.clear();
  root.sid = 0;
  root.left = root.right = root.child = cfb::kNoStream;
  root.tree_checked = true;
  MarkChanged(0);
}

void Directory::Adopt(ElementNode& root, std::size_t entries, std::uint32_t ids_per_sector) {
  pages_.clear();
  ids_per_sector_ = ids_per_sector;
  cluster_sectors_.clear();
  ids_ = std::max<std::size_t>(entries, 1);
  free_.clear();
  cluster_free_.clear();
  changed_set_.clear();
  changed_.clear();
  scanned_.clear();
  // Nothing is marked changed here, since the entries are as the file has them. The explicit stack
  // keeps deep nesting off the call stack.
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
  // A scan may have noted this id as free; left in the set, it could be given to a second element.
  FreeIdsOf(node.sid).erase(node.sid);
  node.tree_checked = false;
}

void Directory::Put(std::uint32_t sid, ElementNode* node) {
  const std::size_t index = sid / kIdsPerPage;
  // Clearing an id whose page doesn't exist must not create the page.
  if (!node && (index >= pages_.size() || !pages_[index].nodes)) return;
  if (index >= pages_.size()) pages_.resize(index + 1);
  Page& page = pages_[index];
  if (!page.nodes) page.nodes = std::make_unique<ElementNode*[]>(kIdsPerPage);
  ElementNode*& slot = page.nodes[sid % kIdsPerPage];
  // Only a change between empty and filled counts; replacing one element by another leaves held as
  // it is. Id 2500 is slot 452 of page 2.
  if (slot && !node) --page.held;
  if (!slot && node) ++page.held;
  slot = node;
  if (page.held == 0) page.nodes.reset();
}

void Directory::MarkScanned(std::size_t d) {
  if (d >= scanned_.size()) scanned_.resize(d + 1, 0);
  scanned_[d] = 1;
}

void Directory::NoteFree(std::uint32_t sid) {
  // An element in memory outranks what the committed entry says.
  if (sid < ids_ && !At(sid)) FreeIdsOf(sid).insert(sid);
}

std::set<std::uint32_t>& Directory::FreeIdsOf(std::uint32_t sid) {
  return ids_per_sector_ != 0 && cluster_sectors_.count(sid / ids_per_sector_) ? cluster_free_ : free_;
}

bool Directory::TakeFreeInSector(std::size_t sector, std::uint32_t* sid) {
  const std::size_t first = sector * ids_per_sector_;
  std::set<std::uint32_t>& free = FreeIdsOf(static_cast<std::uint32_t>(first));
  auto it = free.lower_bound(static_cast<std::uint32_t>(first));
  // With 4 ids per sector, sector 3 covers 12 to 15: free ids 9 and 14 give 14. With none free
  // there and ids_ at 13, the code below gives 13.
  if (it != free.end() && *it < first + ids_per_sector_) {
    *sid = *it;
    free.erase(it);
    return true;
  }
  if (ids_ >= first && ids_ < first + ids_per_sector_) {
    *sid = static_cast<std::uint32_t>(ids_++);
    return true;
  }
  return false;
}

std::uint32_t Directory::TakeIdOutsideClusters() {
  if (!free_.empty()) {
    const std::uint32_t sid = *free_.begin();
    free_.erase(free_.begin());
    return sid;
  }
  // Past the end, beyond any cluster that lies there.
  while (ids_per_sector_ != 0 && cluster_sectors_.count(ids_ / ids_per_sector_)) {
    // With 4 ids per sector and ids_ at 9 in a cluster's sector, 9 to 11 are kept for that cluster
    // and ids_ moves to 12, where the test runs again.
    for (std::size_t sid = ids_; sid < (ids_ / ids_per_sector_ + 1) * ids_per_sector_; ++sid)
      cluster_free_.insert(static_cast<std::uint32_t>(sid));
    ids_ = (ids_ / ids_per_sector_ + 1) * ids_per_sector_;
  }
  return static_cast<std::uint32_t>(ids_++);
}

std::uint32_t Directory::TakeFreshSector() {
  // The ids up to the sector's start stay free for other elements.
  const std::size_t start = (ids_ + ids_per_sector_ - 1) / ids_per_sector_ * ids_per_sector_;
  for (std::size_t sid = ids_; sid < start; ++sid) free_.insert(static_cast<std::uint32_t>(sid));
  // Only the first id is taken, so later siblings find the rest of the sector through
  // TakeFreeInSector. The caller has ruled out a zero ids_per_sector_.
  ids_ = start + 1;
  cluster_sectors_.insert(start / ids_per_sector_);
  return static_cast<std::uint32_t>(start);
}

std::uint32_t Directory::TakeId(ElementNode& node, ElementNode& parent) {
  const ElementNode* neighbour = nullptr;
  if (ids_per_sector_ != 0 && !parent.children.empty()) {
    // The node isn't among the children yet, so this finds where it would go. The neighbour is the
    // sibling just before that place, or the first sibling if the node sorts ahead of them all.
    auto after = parent.children.lower_bound(node.name);
    neighbour = after != parent.children.begin() ? std::prev(after)->second.get() : after->second.get();
  }
  std::uint32_t sid;
  if (ids_per_sector_ == 0) {
    sid = TakeIdOutsideClusters();
  } else if (neighbour && neighbour->sid != cfb::kNoStream &&
             TakeFreeInSector(neighbour->sid / ids_per_sector_, &sid)) {
    // beside its neighbour
  } else if (parent.children.size() >= ids_per_sector_ || parent.many_children) {
    // Once seen with many children in memory, a storage keeps counting as
    // one that has them when they are let go of (DocFile::Prune).
    parent.many_children = true;
    sid = TakeFreshSector();
  } else {
    sid = TakeIdOutsideClusters();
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
  // The check comes before an insertion or removal because those rely on the tree's order and
  // balance.
  if (!tree.Valid()) tree.Rebuild();
  parent.tree_checked = true;
}

void Directory::Link(ElementNode& parent, ElementNode& child) {
  PrepareTree(parent);
  // The id must exist before Insert, as siblings refer to each other by id. A renamed child still
  // has its id and keeps it.
  if (child.sid == cfb::kNoStream) {
    TakeId(child, parent);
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
    // The id is given up only if it still points at this element, so another holder isn't cleared.
    // Descendants not in memory are missed, hence DestroyElement loads the subtree first.
    if (n->sid != cfb::kNoStream && At(n->sid) == n) {
      Put(n->sid, nullptr);
      FreeIdsOf(n->sid).insert(n->sid);
      MarkChanged(n->sid);
    }
    n->sid = cfb::kNoStream;
    for (auto& [name, child] : n->children) stack.push_back(child.get());
  }
}

void Directory::Forget(ElementNode& node) {
  std::vector<ElementNode*> stack{&node};
  while (!stack.empty()) {
    ElementNode* n = stack.back();
    stack.pop_back();
    // The id does not go into a free set: a new element could then take it and overwrite an entry
    // still in use.
    if (n->sid != cfb::kNoStream && At(n->sid) == n) Put(n->sid, nullptr);
    for (auto& [name, child] : n->children) stack.push_back(child.get());
  }
}

void Directory::MarkChanged(std::uint32_t sid) {
  if (sid == cfb::kNoStream) return;
  // Marking 7, 3 and 7 again leaves 7, 3 in the list.
  if (changed_set_.insert(sid).second) changed_.push_back(sid);
}

void Directory::ClearChanged() {
  // Both go together; an id left in the set would never be listed again.
  changed_set_.clear();
  changed_.clear();
}

}  // namespace kelo::stg
