// NodeTable: index keys to node names, held in two contiguous arrays: the
// slots of an open-addressing table (linear probing, at most half full) and
// one text that holds each key followed by its node name (ended by a NUL,
// so that the node is handed out as it is held). A look-up reads
// about one slot and the text of the key it names, so that its cost does not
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
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;
    std::uint16_t key_size = 0;  // 0: the slot is free
    std::uint16_t node_size = 0;
  };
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
