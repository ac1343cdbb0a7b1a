// ChildTable and IdTable: the objects a storage caches for its children, by
// name key, and for its properties, by id, each in one array of slots (open
// addressing, linear probing, at most half full). A look-up reads about one
// slot and then the object it names, which its caller touches anyway: a
// node-based map would first chase a bucket, the node before the one asked
// for and that node, each a cache miss once a storage holds thousands of
// children or the program has touched the properties of thousands of
// storages.
//
// The key of a child is the one its object answers (T::CacheKey()), so
// that it is held once; it must not change while the entry is there. The
// object holds it as a ChildKey, in its own lines.
//
// Not thread-safe; the owner guards it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// The open-addressing core of both tables. Keys says what a slot keeps of
// its key (Stored), where the key's search starts (Home) and whether a slot
// holds the key asked for (Holds).
template <class T, class Keys>
class SlotTable {
 public:
  using Key = typename Keys::Key;

  // The object cached under the key, or null.
  T* Find(Key key) const {
    if (slots_.empty()) return nullptr;
    return slots_[SlotOf(key, Keys::StoredOf(key))].object.Get();
  }

  // Caches the object under the key, in place of what was there.
  void Put(Key key, CComPtr<T> object) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    const typename Keys::Stored stored = Keys::StoredOf(key);
    Slot& slot = slots_[SlotOf(key, stored)];
    if (!slot.object) ++size_;
    slot.stored = stored;
    // The one replaced goes after the slot holds the new one: its release
    // may reach back into the owner.
    CComPtr<T> replaced = std::exchange(slot.object, std::move(object));
  }

  // Drops the entry of the key, if there is one.
  void Erase(Key key) {
    if (slots_.empty()) return;
    std::size_t at = SlotOf(key, Keys::StoredOf(key));
    if (!slots_[at].object) return;
    CComPtr<T> erased = std::move(slots_[at].object);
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
    typename Keys::Stored stored{};
    CComPtr<T> object;  // null: the slot is free
  };

  // The slot that holds the key, or the free slot where it would go.
  std::size_t SlotOf(Key key, typename Keys::Stored stored) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Keys::Home(stored) & mask;
    while (slots_[at].object && !Keys::Holds(slots_[at].stored, *slots_[at].object, key, stored))
      at = (at + 1) & mask;
    return at;
  }

  // Moves back the entries after a freed slot that would no longer be
  // reached from their home slot, so that no look-up stops short at the gap.
  void CloseGap(std::size_t gap) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = (gap + 1) & mask; slots_[at].object; at = (at + 1) & mask) {
      const std::size_t home = Keys::Home(slots_[at].stored) & mask;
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
      if (!slot.object) continue;
      std::size_t at = Keys::Home(slot.stored) & mask;
      while (slots_[at].object) at = (at + 1) & mask;
      slots_[at] = std::move(slot);
    }
  }

  static constexpr std::size_t kFirstSlots = 8;

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// Children by name key: a slot keeps the key's hash, and the key itself is
// the child's own (T::CacheKey()).
template <class T>
struct NameKeys {
  using Key = std::string_view;
  using Stored = std::size_t;
  static Stored StoredOf(Key key) { return std::hash<std::string_view>{}(key); }
  static std::size_t Home(Stored hash) { return hash; }
  static bool Holds(Stored held, const T& object, Key key, Stored hash) {
    return held == hash && object.CacheKey() == key;
  }
};

// Properties by id: a slot keeps the id, and the id and the object fill
// sixteen bytes, four slots to a cache line.
template <class T>
struct IdKeys {
  using Key = std::uint32_t;
  using Stored = std::uint32_t;
  static Stored StoredOf(Key id) { return id; }
  // Ids come in runs (0, 1, 2, ... and ranges of a kind): mixed, so that a
  // run does not fill one stretch of slots.
  static std::size_t Home(Stored id) {
    std::uint32_t h = id;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
  }
  static bool Holds(Stored held, const T&, Key id, Stored) { return held == id; }
};

template <class T>
class ChildTable : public SlotTable<T, NameKeys<T>> {
 public:
  using SlotTable<T, NameKeys<T>>::Put;
  // Caches the child under its own key.
  void Put(CComPtr<T> child) {
    const std::string_view key = child->CacheKey();
    SlotTable<T, NameKeys<T>>::Put(key, std::move(child));
  }
};

template <class T>
using IdTable = SlotTable<T, IdKeys<T>>;

}  // namespace kelo::storage
