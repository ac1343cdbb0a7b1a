/*
 * Remembers paths in the order they were added and finds them again by position where possible, by
 * hash otherwise. The texts lie end to end in one string that entries point into by offset, so
 * they stay valid when it grows. A slot holds an entry's index plus one, which leaves 0 for empty.
 * Entries may wait without a slot until Add or a lookup out of order needs the table.
 */
#include "views/file_list/core/known_files.h"

#include <algorithm>
#include <functional>

namespace kelo::views::file_list {

void CKnownFiles::Clear() {
  paths_.clear();
  entries_.clear();
  slots_.clear();
  placed_ = 0;
  next_ = 0;
}

void CKnownFiles::Reserve(std::size_t files, std::size_t path_length) {
  files = std::min(files, kMostReserved);
  entries_.reserve(files);
  paths_.reserve(files * path_length);
}

std::size_t CKnownFiles::SlotOf(std::string_view path, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Runs round the end: with 1024 slots, slot 0 follows slot 1023. The loop ends because Index
  // keeps at least half the slots empty.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = slots_[slot];
    if (held == 0) return slot;
    const Entry& entry = entries_[held - 1];
    if (entry.hash == hash && PathOf(entry) == path) return slot;
  }
}

void CKnownFiles::Place(std::size_t entry) {
  Entry& placed = entries_[entry];
  placed.hash = std::hash<std::string_view>()(PathOf(placed));
  const std::size_t slot = SlotOf(PathOf(placed), placed.hash);
  if (slots_[slot] == 0) slots_[slot] = static_cast<std::uint32_t>(entry + 1);
}

void CKnownFiles::Index(std::size_t room) {
  std::size_t slots = std::max(slots_.size(), kFirstSlots);
  while (slots < room * 2) slots *= 2;
  // A path's slot depends on the table's size, so a grown table is filled afresh from entry 0.
  // Room for 513 entries needs 1026 slots and gets 2048.
  if (slots != slots_.size()) {
    slots_.assign(slots, 0);
    placed_ = 0;
  }
  for (; placed_ < entries_.size(); ++placed_) Place(placed_);
}

void CKnownFiles::AddDistinct(std::string_view path, std::int64_t row, std::int64_t written) {
  entries_.push_back(Entry{0, paths_.size(), path.size(), File{row, written, false}});
  paths_.append(path);
}

void CKnownFiles::Add(std::string_view path, std::int64_t row, std::int64_t written) {
  Index(entries_.size() + 1);
  const std::size_t hash = std::hash<std::string_view>()(path);
  const std::size_t slot = SlotOf(path, hash);
  if (slots_[slot] != 0) return;
  entries_.push_back(Entry{hash, paths_.size(), path.size(), File{row, written, false}});
  paths_.append(path);
  slots_[slot] = static_cast<std::uint32_t>(entries_.size());
  // Index has placed every earlier entry, so the placed run now reaches the end.
  placed_ = entries_.size();
}

CKnownFiles::File* CKnownFiles::Find(std::string_view path) {
  if (entries_.empty()) return nullptr;
  std::size_t found = next_;
  if (found >= entries_.size() || PathOf(entries_[found]) != path) {
    Index(entries_.size());
    const std::uint32_t held = slots_[SlotOf(path, std::hash<std::string_view>()(path))];
    if (held == 0) return nullptr;
    found = held - 1;
  }
  next_ = found + 1;
  return &entries_[found].file;
}

std::vector<std::int64_t> CKnownFiles::UnseenRows() const {
  std::vector<std::int64_t> rows;
  for (const Entry& entry : entries_)
    if (!entry.file.seen) rows.push_back(entry.file.row);
  return rows;
}

}  // namespace kelo::views::file_list
