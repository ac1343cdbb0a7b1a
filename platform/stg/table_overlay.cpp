/*
 * Looks entries up in the copied sectors first and in the committed table second; an index splits
 * into sector (index / per_sector_) and place within it (index % per_sector_).
 */
#include "platform/stg/table_overlay.h"

#include "platform/stg/cfb_format.h"

namespace kelo::stg {

std::uint32_t TableOverlay::Get(std::uint32_t index) const {
  auto it = changed_.find(index / per_sector_);
  if (it != changed_.end()) return it->second[index % per_sector_];
  return index < committed_.size() ? committed_[index] : cfb::kFreeSect;
}

std::vector<std::uint32_t>& TableOverlay::Touch(std::uint32_t sector) {
  auto [it, added] = changed_.try_emplace(sector);
  if (added) {
    it->second.resize(per_sector_, cfb::kFreeSect);
    const std::size_t first = std::size_t{sector} * per_sector_;
    // The committed table may end inside the sector: with 128 entries per sector and 200
    // committed, sector 1 copies 72 and leaves 56 free.
    for (std::size_t i = 0; i < per_sector_ && first + i < committed_.size(); ++i)
      it->second[i] = committed_[first + i];
  }
  return it->second;
}

void TableOverlay::Set(std::uint32_t index, std::uint32_t value) {
  // Storing the value already there copies nothing, so the sector does not count as changed.
  if (Get(index) == value) return;
  Touch(index / per_sector_)[index % per_sector_] = value;
}

void TableOverlay::ApplyTo(std::vector<std::uint32_t>& table, std::size_t sectors) const {
  // Sizes the table first: new entries start free, and changed sectors past the new end are
  // skipped below.
  table.resize(sectors * per_sector_, cfb::kFreeSect);
  for (const auto& [sector, entries] : changed_) {
    if (sector >= sectors) continue;
    for (std::uint32_t i = 0; i < per_sector_; ++i) table[std::size_t{sector} * per_sector_ + i] = entries[i];
  }
}

}  // namespace kelo::stg
