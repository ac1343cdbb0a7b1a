/*
 * Gives out and takes back sector and mini-sector numbers against a committed image, noting the
 * outcome in sets, lists and two table overlays. Allocate and AllocateMini try free numbers before
 * growing an end count, and each number they give starts as a chain of its own. The image changes
 * only at the end: Apply folds the notes into it, while Pin sets the taken sectors aside.
 */
#include "platform/stg/sector_allocator.h"

#include <algorithm>

namespace kelo::stg {

using namespace cfb;

SectorAllocator::SectorAllocator(const Image& image)
    : image_(image),
      range_lock_(image.RangeLockSector()),
      per_fat_sector_(image.SectorSize() / 4),
      fat_(image.fat, image.SectorSize() / 4),
      minifat_(image.minifat, image.SectorSize() / 4),
      next_free_(image.free_sectors.begin()),
      end_(image.SectorEnd()),
      minis_per_sector_(image.SectorSize() / kMiniSectorSize),
      mini_count_(image.MiniSectorCount()) {}

bool SectorAllocator::TakeFreeIn(std::uint32_t from, std::uint64_t to, std::uint32_t* sector) {
  // Those below next_free_ are taken.
  if (next_free_ == image_.free_sectors.end()) return false;
  // The lowest-first path in Allocate moves next_free_ on without noting the sector in
  // taken_free_, so a search that began below next_free_ could give out the same sector twice.
  auto it = image_.free_sectors.lower_bound(std::max(from, *next_free_));
  while (it != image_.free_sectors.end() && *it < to && taken_free_.count(*it)) ++it;
  if (it == image_.free_sectors.end() || *it >= to) return false;
  *sector = *it;
  taken_free_.insert(*it);
  return true;
}

bool SectorAllocator::TakeFreeNear(std::uint32_t near, std::uint32_t* sector) {
  // With 128 entries to a FAT sector and near 300, first is 256 and last 384: 301 to 383 are
  // searched, then 256 to 299.
  const std::uint32_t first = near / per_fat_sector_ * per_fat_sector_;
  const std::uint64_t last = std::uint64_t{first} + per_fat_sector_;
  // Above near first: a chain being written takes its sectors in order.
  return TakeFreeIn(near + 1, last, sector) || TakeFreeIn(first, near, sector);
}

HRESULT SectorAllocator::Allocate(std::uint32_t* sector, std::uint32_t near) {
  while (next_free_ != image_.free_sectors.end() && taken_free_.count(*next_free_)) ++next_free_;
  std::uint32_t s;
  if (near != kFreeSect && TakeFreeNear(near, &s)) {
    // taken beside near
  } else if (next_free_ != image_.free_sectors.end()) {
    s = *next_free_++;
  } else {
    if (end_ == range_lock_) {
      // The format keeps the range-lock sector allocated once the file
      // reaches it, and never lets a chain use it.
      fat_.Set(end_, kEndOfChain);
      taken_.push_back(end_++);
    }
    if (end_ > kMaxRegSect) return STG_E_DOCFILETOOLARGE;
    s = end_++;
  }
  fat_.Set(s, kEndOfChain);
  taken_.push_back(s);
  *sector = s;
  return S_OK;
}

void SectorAllocator::Free(std::uint32_t sector) {
  fat_.Set(sector, kFreeSect);
  freed_.push_back(sector);
}

void SectorAllocator::FreeChain(const std::vector<std::uint32_t>& committed) {
  for (std::uint32_t s : committed) Free(s);
}

bool SectorAllocator::TakeFreeMiniIn(std::uint32_t from, std::uint32_t to, std::uint32_t* mini) {
  auto committed = image_.free_mini_sectors.lower_bound(from);
  while (committed != image_.free_mini_sectors.end() && *committed < to && taken_free_minis_.count(*committed))
    ++committed;
  auto freed = freed_mini_.lower_bound(from);
  // The lower of the two candidates wins: with 9 free in the committed state and 5 freed by this
  // commit, 5 is taken. When a committed one in range loses, the freed one is lower still and so
  // in range too.
  const bool from_committed = committed != image_.free_mini_sectors.end() && *committed < to &&
                              (freed == freed_mini_.end() || *committed < *freed);
  if (from_committed) {
    *mini = *committed;
    taken_free_minis_.insert(*committed);
    return true;
  }
  if (freed == freed_mini_.end() || *freed >= to) return false;
  *mini = *freed;
  freed_mini_.erase(freed);
  return true;
}

void SectorAllocator::MarkMiniWritten(std::uint32_t mini) {
  const std::uint32_t sector = mini / minis_per_sector_;
  if (written_mini_sectors_.insert(sector).second) open_mini_sectors_.insert(sector);
}

// With eight mini sectors to a sector and mini_count_ at 13, the stream may grow by number 13 here
// if sector 1 is written; at 16 it would start a new sector, which is left to the caller.
bool SectorAllocator::TakeMiniInWritten(std::uint32_t* mini) {
  for (auto c = open_mini_sectors_.begin(); c != open_mini_sectors_.end(); c = open_mini_sectors_.erase(c))
    if (TakeFreeMiniIn(*c * minis_per_sector_, (*c + 1) * minis_per_sector_, mini)) return true;
  // The stream grows into the rest of a sector written.
  if (mini_count_ % minis_per_sector_ == 0 || !MiniWritten(mini_count_)) return false;
  *mini = mini_count_++;
  return true;
}

std::size_t SectorAllocator::FreeMinisInWritten(std::size_t enough) const {
  std::size_t found = 0;
  for (std::uint32_t c : open_mini_sectors_) {
    const std::uint32_t from = c * minis_per_sector_, to = from + minis_per_sector_;
    for (auto it = image_.free_mini_sectors.lower_bound(from); it != image_.free_mini_sectors.end() && *it < to; ++it)
      if (!taken_free_minis_.count(*it) && ++found >= enough) return found;
    for (auto it = freed_mini_.lower_bound(from); it != freed_mini_.end() && *it < to; ++it)
      if (++found >= enough) return found;
  }
  if (mini_count_ % minis_per_sector_ != 0 && MiniWritten(mini_count_))
    found += minis_per_sector_ - mini_count_ % minis_per_sector_;
  return found;
}

std::uint32_t SectorAllocator::AllocateMini() {
  std::uint32_t m = 0;
  if (!TakeMiniInWritten(&m) && !TakeFreeMiniIn(0, mini_count_, &m)) m = mini_count_++;
  minifat_.Set(m, kEndOfChain);
  MarkMiniWritten(m);
  return m;
}

void SectorAllocator::FreeMini(std::uint32_t mini) {
  minifat_.Set(mini, kFreeSect);
  freed_mini_.insert(mini);
  if (MiniWritten(mini)) open_mini_sectors_.insert(mini / minis_per_sector_);
}

std::uint32_t SectorAllocator::MiniHeld() const {
  // A mini sector taken from the free ones and then freed again is in both sets and cancels out.
  // With 20 in the stream, 5 free before, 2 of them taken and 1 freed, 4 are free and 16 held.
  const std::size_t free = image_.free_mini_sectors.size() - taken_free_minis_.size() + freed_mini_.size();
  return mini_count_ - static_cast<std::uint32_t>(free);
}

void SectorAllocator::Apply(Image& image, std::size_t fat_sectors, std::size_t minifat_sectors,
                            bool mini_dropped) const {
  fat_.ApplyTo(image.fat, fat_sectors);
  // This comes before any other change to the set: erasing the entry next_free_ points at would
  // invalidate it, and a sector inserted below it would be erased as if taken.
  image.free_sectors.erase(image.free_sectors.begin(), next_free_);
  for (std::uint32_t s : taken_free_) image.free_sectors.erase(s);
  // Sectors kept aside by an earlier failed commit: the header on disk now
  // names none of them.
  for (std::uint32_t s : image.pinned) {
    if (s >= image.used.size()) continue;
    image.used[s] = 0;
    image.free_sectors.insert(s);
  }
  image.pinned.clear();
  if (image.used.size() < end_) image.used.resize(end_, 0);
  for (std::uint32_t s : taken_) image.used[s] = 1;
  for (std::uint32_t s : freed_) {
    image.used[s] = 0;
    image.free_sectors.insert(s);
  }
  // Unused sectors at the end leave both records: if 5 is the last in use and 6 and 7 were freed,
  // 7 and then 6 go.
  while (!image.used.empty() && !image.used.back()) {
    image.free_sectors.erase(static_cast<std::uint32_t>(image.used.size() - 1));
    image.used.pop_back();
  }

  if (mini_dropped) {
    image.minifat.clear();
    image.free_mini_sectors.clear();
    return;
  }
  minifat_.ApplyTo(image.minifat, minifat_sectors);
  // Erased before the insert, since one taken and freed again is in both sets and must end up
  // free.
  for (std::uint32_t m : taken_free_minis_) image.free_mini_sectors.erase(m);
  image.free_mini_sectors.insert(freed_mini_.begin(), freed_mini_.end());
}

void SectorAllocator::Pin(Image& image) const {
  if (image.used.size() < end_) image.used.resize(end_, 0);
  for (std::uint32_t s : taken_) {
    if (image.used[s]) continue;
    image.used[s] = 1;
    // This may erase the entry next_free_ points at, so nothing more can be allocated after Pin.
    image.free_sectors.erase(s);
    // The range-lock sector stays marked as used but is not pinned, or the next Apply would
    // release it.
    if (s != range_lock_) image.pinned.push_back(s);
  }
}

}  // namespace kelo::stg
