// ChildTable: the objects a storage caches for its children, by name key,
// in one array of slots (open addressing, linear probing, at most half
// full). A look-up reads about one slot and then the object it names, which
// its caller touches anyway: a node-based map would first chase a bucket,
// the node before the one asked for and that node, each a cache miss once a
// storage holds thousands of children.
//
// The key of an entry is the one its object answers (T::CacheKey()), so
// that it is held once; it must not change while the entry is there. The
// object holds it as a ChildKey, in its own lines.
//
// Not thread-safe; the owner guards it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/com_ptr.h"

namespace kelo::storage {

// A child's cache key, held inside the object when it is as short as
// element names are, so that comparing it reads a line of the object that
// the look-up reaches anyway instead of a text elsewhere on the heap.
class ChildKey {
 public:
  void Set(std::string key) {
    if (key.size() <= kInline) {
      key.copy(inline_.data(), key.size());
      size_ = static_cast<unsigned char>(key.size());
      long_.clear();
    } else {
      long_ = std::move(key);
      size_ = kLong;
    }
  }
  std::string_view view() const {
    return size_ == kLong ? std::string_view(long_) : std::string_view(inline_.data(), size_);
  }

 private:
  static constexpr std::size_t kInline = 31;
  static constexpr unsigned char kLong = 0xFF;

  std::array<char, kInline> inline_{};
  unsigned char size_ = 0;
  std::string long_;
};

template <class T>
class ChildTable {
 public:
  // The object cached under the key, or null.
  T* Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(key, HashOf(key))];
    return slot.child.Get();
  }

  // Caches the child under its key, in place of what was there.
  void Put(CComPtr<T> child) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    const std::string_view key = child->CacheKey();
    const std::size_t hash = HashOf(key);
    Slot& slot = slots_[SlotOf(key, hash)];
    if (!slot.child) ++size_;
    // The one replaced goes after the slot holds the new one: its release
    // may reach back into the owner.
    CComPtr<T> replaced = std::exchange(slot.child, std::move(child));
    slot.hash = hash;
  }

  // Drops the entry of the key, if there is one.
  void Erase(std::string_view key) {
    if (slots_.empty()) return;
    std::size_t at = SlotOf(key, HashOf(key));
    if (!slots_[at].child) return;
    CComPtr<T> erased = std::move(slots_[at].child);
    --size_;
    CloseGap(at);
  }

  // Drops every entry; the objects are released after the table is empty.
  void Clear() {
    std::vector<Slot> released = std::move(slots_);
    slots_.clear();
    size_ = 0;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    CComPtr<T> child;  // null: the slot is free
  };

  static std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // The slot that holds the key, or the free slot where it would go.
  std::size_t SlotOf(std::string_view key, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].child && !(slots_[at].hash == hash && slots_[at].child->CacheKey() == key))
      at = (at + 1) & mask;
    return at;
  }

  // Moves back the entries after a freed slot that would no longer be
  // reached from their home slot, so that no look-up stops short at the gap.
  void CloseGap(std::size_t gap) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = (gap + 1) & mask; slots_[at].child; at = (at + 1) & mask) {
      const std::size_t home = slots_[at].hash & mask;
      // The entry stays when its home lies cyclically in (gap, at].
      const bool reached = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
      if (reached) continue;
      slots_[gap] = std::move(slots_[at]);
      gap = at;
    }
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? kFirstSlots : old.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
      if (!slot.child) continue;
      std::size_t at = slot.hash & mask;
      while (slots_[at].child) at = (at + 1) & mask;
      slots_[at] = std::move(slot);
    }
  }

  static constexpr std::size_t kFirstSlots = 8;

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace kelo::storage
