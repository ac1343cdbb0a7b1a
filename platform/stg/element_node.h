// One element of a compound file in memory: a storage with its children or a
// stream with its bytes. Stream bytes stay in the file (the committed extent)
// until they are changed; changed pages live in memory until the next commit
// writes them to sectors that the committed state does not use.
//
// Each element also keeps its directory entry's place: its stream id and the
// links of the red-black tree in which the format stores a storage's
// children. The directory (directory.h) keeps these up to date as elements
// come and go, so that a commit rewrites only the entries that changed.
//
// An element is in memory while something holds it (an open object, the
// queue of the next commit, an operation under way) or it differs from what
// the file holds; otherwise its parent may let go of it (DocFile::Prune),
// and it is read from the file again when next reached. So a held element
// is always the one object over its entry, and the memory of a file follows
// what is open or changed in it rather than what was ever reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/base/wintypes.h"
#include "platform/stg/cfb_format.h"
#include "platform/stg/element_name.h"

namespace kelo::stg {

// Where committed bytes of a stream lie: a chain of sectors, or of mini
// sectors in the mini stream.
struct Extent {
  bool mini = false;
  std::vector<std::uint32_t> chain;
  std::uint64_t size = 0;
};

// One sector-sized page of a changed stream: unchanged (read from the
// extent), all zeros, or held in memory.
struct Page {
  std::unique_ptr<std::uint8_t[]> bytes;
  bool zero = false;
  bool Unchanged() const { return !bytes && !zero; }
};

struct ElementNode : std::enable_shared_from_this<ElementNode> {
  std::u16string name;
  bool is_stream = false;
  CLSID clsid{};
  DWORD state_bits = 0;
  FILETIME ctime{};
  FILETIME mtime{};
  ElementNode* parent = nullptr;
  using Children = std::map<std::u16string, std::shared_ptr<ElementNode>, ElementNameLess>;
  Children children;

  std::uint64_t size = 0;
  Extent committed;
  // Empty while the stream is as committed.
  std::vector<Page> pages;

  // Open objects over this element; an exclusive open admits no other.
  int opens = 0;
  bool opened_exclusive = false;
  // Destroyed, or gone with a revert: objects over it answer STG_E_REVERTED.
  bool reverted = false;

  // The directory entry, by stream id: its own id (kNoStream before the
  // directory takes it), its siblings in the parent's tree and, for a
  // storage, the top of its children's tree.
  std::uint32_t sid = cfb::kNoStream;
  std::uint32_t left = cfb::kNoStream;
  std::uint32_t right = cfb::kNoStream;
  std::uint32_t child = cfb::kNoStream;
  std::uint8_t color = cfb::kBlack;
  // The children's tree is known to keep the red-black rules in the order
  // of ElementNameLess (a tree read from a file is checked when it is first
  // changed; one written elsewhere may break them).
  bool tree_checked = false;
  // Every child is in children. A storage read from a file starts without
  // them, and one whose children were let go of is without them again;
  // tree_reader.h reaches them from its directory entry (child).
  bool children_complete = true;
  // The children in memory after they were last pruned, so that pruning
  // waits until their number has grown well past it.
  std::size_t kept_children = 0;
  // Seen with a directory sector's worth of children in memory; the
  // directory gives such a storage's new children sectors of their own.
  bool many_children = false;
  // Queued for the next commit: the bytes or the size changed.
  bool queued = false;

  ~ElementNode();
};

}  // namespace kelo::stg
