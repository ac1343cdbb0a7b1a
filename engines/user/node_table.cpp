/*
 * Stores and finds node names by key through linear probing. Add and Find hash the key and let
 * SlotOf choose the slot; Grow moves whole slots by their stored hash. Text that does not fit a
 * slot is appended to text_, so its offset holds until Clear.
 */
#include "engines/user/node_table.h"

#include <cstring>
#include <limits>

namespace kelo::user {
namespace {

constexpr std::size_t kFirstSlots = 16;
constexpr std::size_t kLongestText = std::numeric_limits<std::uint16_t>::max();

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::uint32_t NodeTable::HashOf(std::string_view key) {
  // FNV-1a over the upper-cased bytes.
  std::uint32_t hash = 2166136261u;
  // Folding case here gives keys that Holds treats as equal the same hash.
  for (char c : key) {
    hash ^= static_cast<unsigned char>(AsciiUpper(c));
    hash *= 16777619u;
  }
  return hash;
}

bool NodeTable::Inline(const Slot& slot) {
  // The text field has 56 bytes: a 40-byte key with a 15-byte node just fits with the NUL, a
  // 16-byte node does not.
  return std::size_t{slot.key_size} + slot.node_size + 1 <= sizeof(slot.text);
}

const char* NodeTable::TextOf(const Slot& slot) const {
  if (Inline(slot)) return slot.text;
  std::uint32_t offset = 0;
  std::memcpy(&offset, slot.text, sizeof(offset));
  return text_.data() + offset;
}

bool NodeTable::Holds(const Slot& slot, std::string_view key, std::uint32_t hash) const {
  if (slot.hash != hash || slot.key_size != key.size()) return false;
  const char* held = TextOf(slot);
  for (std::size_t i = 0; i < key.size(); ++i)
    if (AsciiUpper(held[i]) != AsciiUpper(key[i])) return false;
  return true;
}

std::size_t NodeTable::SlotOf(std::string_view key, std::uint32_t hash) const {
  // The mask works because the slot count is a power of two, and the probe ends because free slots
  // remain. The table must not be empty here.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].key_size != 0 && !Holds(slots_[at], key, hash)) at = (at + 1) & mask;
  return at;
}

bool NodeTable::Add(std::string_view key, std::string_view node) {
  if (key.empty() || key.size() > kLongestText || node.size() > kLongestText) return false;
  if (text_.size() + key.size() + node.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
  // Growing comes before the slot is chosen, since it replaces slots_ and would leave the
  // reference dangling. With 16 slots the ninth entry doubles the table, as 9 * 2 exceeds 16.
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(key);
  Slot& slot = slots_[SlotOf(key, hash)];
  if (slot.key_size != 0) return false;
  slot.hash = hash;
  slot.key_size = static_cast<std::uint16_t>(key.size());
  slot.node_size = static_cast<std::uint16_t>(node.size());
  if (Inline(slot)) {
    key.copy(slot.text, key.size());
    node.copy(slot.text + key.size(), node.size());
    slot.text[key.size() + node.size()] = '\0';
  } else {
    const auto offset = static_cast<std::uint32_t>(text_.size());
    std::memcpy(slot.text, &offset, sizeof(offset));
    text_.append(key).append(node).push_back('\0');
  }
  ++size_;
  return true;
}

const char* NodeTable::Find(std::string_view key) const {
  if (key.empty() || slots_.empty()) return nullptr;
  const Slot& slot = slots_[SlotOf(key, HashOf(key))];
  return slot.key_size != 0 ? TextOf(slot) + slot.key_size : nullptr;
}

void NodeTable::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  // The held keys are already distinct, so a free slot is enough and no keys are compared.
  for (const Slot& slot : old)
    if (slot.key_size != 0) {
      const std::size_t mask = slots_.size() - 1;
      std::size_t at = slot.hash & mask;
      while (slots_[at].key_size != 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
}

void NodeTable::Clear() {
  slots_.clear();
  text_.clear();
  size_ = 0;
}

}  // namespace kelo::user
