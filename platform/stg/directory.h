// The directory of an open compound file as it stands in memory: which
// element each stream id holds, which ids are free, and which entries
// changed since the last commit.
//
// Each storage's children are kept as the red-black tree the format stores
// (sibling_tree.h): adding or removing a child changes O(log n) entries, so a
// commit rewrites only the few directory sectors they lie in, however many
// elements the file holds. A new element's id is chosen so that the entries
// one change touches share sectors: beside the sibling it follows in name
// order, and the children of a storage with many of them together in
// sectors of their own, so that appending to a long list rewrites the
// sector of the newest few children rather than one sector per child its
// fix-ups recolour. Ids freed here may be given out again at once:
// a commit writes changed directory sectors to new places, so the committed
// entries stay readable until the new header is durable.
//
// A directory read from a file knows the elements reached so far
// (tree_reader.h) and the ids it has seen to be free; an id of neither kind
// holds an element not yet reached, or one let go of since (Forget), whose
// committed entry a commit keeps.
//
// Not thread-safe; the file's lock (DocFile::Access) guards it. Elements are
// owned by the tree of ElementNode; the directory only points at them, and an
// element leaves it (Free) before it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "platform/stg/element_node.h"

namespace kelo::stg {

class Directory {
 public:
  // A new file: the root alone, at id 0, to be written. ids_per_sector is
  // the number of entries a directory sector holds; 0 gives every new
  // element the lowest free id.
  void Start(ElementNode& root, std::uint32_t ids_per_sector = 0);
  // A tree read from a file, as far as it is in memory, at the ids it was
  // read with; entries is the number of entries its directory sectors hold.
  // No id is known to be free until its sector is scanned. Trees are checked
  // against the red-black rules only when changed with all their elements
  // in memory.
  void Adopt(ElementNode& root, std::size_t entries, std::uint32_t ids_per_sector = 0);
  // An element reached from the file joins at its id.
  void Place(ElementNode& node);
  // Whether directory sector d had its free ids noted (NoteFree).
  bool Scanned(std::size_t d) const { return d < scanned_.size() && scanned_[d]; }
  void MarkScanned(std::size_t d);
  // The committed entry of sid is unused.
  void NoteFree(std::uint32_t sid);
  // Whether the element or the freedom of sid is known: a commit writes the
  // entry from memory; otherwise it keeps the committed one.
  bool Known(std::uint32_t sid) const { return At(sid) || free_.count(sid) || cluster_free_.count(sid); }

  // The number of ids: those of the directory's sectors and those taken
  // past them.
  std::size_t size() const { return ids_; }
  // Null for a free id, one not reached yet, or one past the end.
  ElementNode* At(std::uint32_t sid) const {
    const std::size_t page = sid / kIdsPerPage;
    return page < pages_.size() && pages_[page].nodes ? pages_[page].nodes[sid % kIdsPerPage] : nullptr;
  }

  // Links child into parent's tree; a child without an id (a new element)
  // gets the lowest free one. Requires: child is not in parent->children yet
  // (the caller adds it afterwards), and no sibling has its name.
  void Link(ElementNode& parent, ElementNode& child);
  // Takes child out of parent's tree. Requires: child is still in
  // parent->children (the caller removes it afterwards).
  void Unlink(ElementNode& parent, ElementNode& child);
  // Frees the ids of an unlinked element and of everything below it.
  void Free(ElementNode& node);
  // Lets go of an element and of what of its subtree is in memory, whose
  // committed entries are as memory has them (none changed): their ids
  // hold elements not reached again, read from the file when next reached.
  void Forget(ElementNode& node);

  // The entry of sid must be written by the next commit.
  void MarkChanged(std::uint32_t sid);
  bool IsChanged(std::uint32_t sid) const { return changed_set_.count(sid) != 0; }
  // Entries changed since ClearChanged, each once, in no particular order.
  const std::vector<std::uint32_t>& Changed() const { return changed_; }
  void ClearChanged();

 private:
  // Gives node a free id for a place under parent: in the sector of its
  // neighbour in name order where one is free there; else, for a storage
  // whose children fill a sector, at the start of a sector of their own;
  // else the lowest free id outside such sectors.
  std::uint32_t TakeId(ElementNode& node, ElementNode& parent);
  bool TakeFreeInSector(std::size_t sector, std::uint32_t* sid);
  // The free ids of sid's kind: in a cluster's sector or outside them.
  std::set<std::uint32_t>& FreeIdsOf(std::uint32_t sid);
  std::uint32_t TakeIdOutsideClusters();
  std::uint32_t TakeFreshSector();
  // Checks parent's tree once, and lays it out anew if it breaks the rules.
  void PrepareTree(ElementNode& parent);

  static constexpr std::size_t kIdsPerPage = 1024;
  // Sets the element of sid (null to clear it).
  void Put(std::uint32_t sid, ElementNode* node);

  // The elements by id, in pages made when an id in them is first set and
  // given back when the last element in them goes, so that a large file's
  // directory costs what is in memory of it; beside each, how many
  // elements it holds.
  struct Page {
    std::unique_ptr<ElementNode*[]> nodes;
    std::uint32_t held = 0;
  };
  std::vector<Page> pages_;
  std::size_t ids_ = 0;
  std::uint32_t ids_per_sector_ = 0;
  // Sectors opened for the children of a storage with many (TakeId), which
  // other elements leave to them; known for this session only.
  std::set<std::size_t> cluster_sectors_;
  // Free ids outside the clusters' sectors, and in them.
  std::set<std::uint32_t> free_;
  std::set<std::uint32_t> cluster_free_;
  // The changed entries as a set and in the order they changed: a set
  // costs what one commit changes, where flags by id would cost a byte for
  // every id of the file.
  std::unordered_set<std::uint32_t> changed_set_;
  std::vector<std::uint32_t> changed_;
  std::vector<std::uint8_t> scanned_;
};

}  // namespace kelo::stg
