// One element of a compound file in memory: a storage with its children or a
// stream with its bytes. Stream bytes stay in the file (the committed extent)
// until they are changed; changed pages live in memory until the next commit
// writes them to sectors that the committed state does not use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/base/wintypes.h"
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

struct ElementNode {
  std::u16string name;
  bool is_stream = false;
  CLSID clsid{};
  DWORD state_bits = 0;
  FILETIME ctime{};
  FILETIME mtime{};
  ElementNode* parent = nullptr;
  std::map<std::u16string, std::shared_ptr<ElementNode>, ElementNameLess> children;

  std::uint64_t size = 0;
  Extent committed;
  // Empty while the stream is as committed.
  std::vector<Page> pages;

  // Open objects over this element; an exclusive open admits no other.
  int opens = 0;
  bool opened_exclusive = false;
  // Destroyed, or gone with a revert: objects over it answer STG_E_REVERTED.
  bool reverted = false;

  ~ElementNode();
};

}  // namespace kelo::stg
