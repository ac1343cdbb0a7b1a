// NodeTable: index keys to node names, in the slots of an open-addressing
// table (linear probing, at most half full). Each slot fills one cache line
// and holds its key followed by its node name (ended by a NUL, so that the
// node is handed out as it is held) when they fit in it, as the index's
// keys and the file's node names do; longer ones go to one text beside the
// slots. A look-up then reads about one line, so that its cost does not
// grow with the number of entries.
//
// Keys compare as the compound file compares storage names made of ASCII:
// without regard to letter case. The first entry of a key is kept.
//
// Not thread-safe; the owner guards it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::user {

class NodeTable {
 public:
  // False (nothing added) for an empty key, a key already there, or a key
  // or node longer than a slot can name.
  bool Add(std::string_view key, std::string_view node);
  // The node of the key, or null; it points into the table and is valid
  // until the next Add or Clear.
  const char* Find(std::string_view key) const;
  void Clear();
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kSlotBytes = 64;
  struct alignas(kSlotBytes) Slot {
    std::uint32_t hash = 0;
    std::uint16_t key_size = 0;  // 0: the slot is free
    std::uint16_t node_size = 0;
    // The key, the node and its NUL when they fit (Inline); else the
    // offset of them in text_.
    char text[kSlotBytes - 8];
  };
  static_assert(sizeof(Slot) == kSlotBytes);
  static bool Inline(const Slot& slot);
  // Where the slot's key starts, followed by its node.
  const char* TextOf(const Slot& slot) const;
  static std::uint32_t HashOf(std::string_view key);
  // The slot that holds the key, or the free slot where it would go.
  std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;
  bool Holds(const Slot& slot, std::string_view key, std::uint32_t hash) const;
  void Grow();

  std::vector<Slot> slots_;
  std::string text_;
  std::size_t size_ = 0;
};

}  // namespace kelo::user
