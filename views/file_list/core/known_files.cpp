#include "views/file_list/core/known_files.h"

#include <functional>

namespace kelo::views::file_list {

void CKnownFiles::Clear() {
  paths_.clear();
  entries_.clear();
  slots_.clear();
  next_ = 0;
}

std::size_t CKnownFiles::SlotOf(std::string_view path, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = slots_[slot];
    if (held == 0) return slot;
    const Entry& entry = entries_[held - 1];
    if (entry.hash == hash && PathOf(entry) == path) return slot;
  }
}

void CKnownFiles::Grow() {
  slots_.assign(slots_.empty() ? kFirstSlots : slots_.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t slot = entries_[i].hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

void CKnownFiles::Add(std::string_view path, std::int64_t row, std::int64_t written) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::size_t hash = std::hash<std::string_view>()(path);
  const std::size_t slot = SlotOf(path, hash);
  if (slots_[slot] != 0) return;
  entries_.push_back(Entry{hash, paths_.size(), path.size(), File{row, written, false}});
  paths_.append(path);
  slots_[slot] = static_cast<std::uint32_t>(entries_.size());
}

CKnownFiles::File* CKnownFiles::Find(std::string_view path) {
  if (entries_.empty()) return nullptr;
  std::size_t found = next_;
  if (found >= entries_.size() || PathOf(entries_[found]) != path) {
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
