// The sectors and mini sectors of one commit: which are taken, which are
// freed, and the FAT and mini FAT entries that change with them, all kept
// beside the committed image until the commit lands.
//
// Sectors are taken lowest first from those the committed state leaves free,
// then past the end of the file (never the range-lock sector); a sector that
// takes the place of another is taken, where one is free, among those whose
// FAT entries lie in the same FAT sector, so that moving it changes one FAT
// sector rather than two, however large the file. A sector this
// commit frees is not taken again by it: the committed state still uses it.
// Mini sectors freed here may be taken at once (the mini-stream sectors that
// hold them are written to new places). A mini sector is taken first in a
// mini-stream sector this commit writes already, then lowest first, and only
// then past the stream's end, so that the small streams of one commit share
// the few sectors it copies.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/stg/image.h"
#include "platform/stg/table_overlay.h"

namespace kelo::stg {

class SectorAllocator {
 public:
  // image must outlive the allocator and stay unchanged until Apply or Pin.
  explicit SectorAllocator(const Image& image);

  // STG_E_DOCFILETOOLARGE when sector numbers run out. near, when given, is
  // the sector the new one replaces or follows.
  HRESULT Allocate(std::uint32_t* sector, std::uint32_t near = cfb::kFreeSect);
  // Frees a sector the committed state uses.
  void Free(std::uint32_t sector);
  std::uint32_t Next(std::uint32_t sector) const { return fat_.Get(sector); }
  void SetNext(std::uint32_t sector, std::uint32_t next) { fat_.Set(sector, next); }
  // Links chain in the FAT where it differs from committed, which it
  // follows except at the positions changed (in increasing order; appended
  // positions among them) and past its end, and frees what of committed it
  // no longer holds. The work is that of the change, not of the chain.
  template <class Chain>
  void Relink(const std::vector<std::uint32_t>& committed, const Chain& chain,
              const std::vector<std::size_t>& changed) {
    const std::size_t n = chain.size();
    for (std::size_t k : changed) {
      if (k > 0) fat_.Set(chain[k - 1], chain[k]);
      fat_.Set(chain[k], k + 1 < n ? chain[k + 1] : cfb::kEndOfChain);
      if (k < committed.size()) Free(committed[k]);
    }
    if (n < committed.size()) {
      if (n > 0) fat_.Set(chain[n - 1], cfb::kEndOfChain);
      for (std::size_t k = n; k < committed.size(); ++k) Free(committed[k]);
    }
  }
  // Frees every sector of a committed chain.
  void FreeChain(const std::vector<std::uint32_t>& committed);
  TableOverlay& Fat() { return fat_; }
  // One past the highest sector this commit may write.
  std::uint32_t End() const { return end_; }

  std::uint32_t AllocateMini();
  void FreeMini(std::uint32_t mini);
  // Mini sector m is written by this commit (it keeps its place).
  void MarkMiniWritten(std::uint32_t mini);
  // Whether mini sector m lies in a mini-stream sector this commit writes.
  bool MiniWritten(std::uint32_t mini) const { return written_mini_sectors_.count(mini / minis_per_sector_) != 0; }
  // The free mini sectors in mini-stream sectors this commit writes,
  // counted up to enough.
  std::size_t FreeMinisInWritten(std::size_t enough) const;
  void SetMiniNext(std::uint32_t mini, std::uint32_t next) { minifat_.Set(mini, next); }
  TableOverlay& MiniFat() { return minifat_; }
  std::uint32_t MiniCount() const { return mini_count_; }
  // Mini sectors held by some stream once this commit lands.
  std::uint32_t MiniHeld() const;

  // The commit landed: the image's tables, used sectors and free lists take
  // the changes. fat_sectors and minifat_sectors are the new table sizes;
  // mini_dropped when the mini stream went away.
  void Apply(Image& image, std::size_t fat_sectors, std::size_t minifat_sectors, bool mini_dropped) const;
  // The commit failed after its header may have reached the disk: what it
  // took stays out of use until a later commit lands.
  void Pin(Image& image) const;

 private:
  // A free sector whose FAT entry lies in the FAT sector of near, if any.
  bool TakeFreeNear(std::uint32_t near, std::uint32_t* sector);
  // The lowest free sector not yet taken in [from, to), if any.
  bool TakeFreeIn(std::uint32_t from, std::uint64_t to, std::uint32_t* sector);

  const Image& image_;
  const std::uint32_t range_lock_;
  const std::uint32_t per_fat_sector_;
  TableOverlay fat_;
  TableOverlay minifat_;
  // Lowest-first taking starts here; sectors below it, and those in
  // taken_free_, are taken.
  std::set<std::uint32_t>::const_iterator next_free_;
  std::set<std::uint32_t> taken_free_;
  std::uint32_t end_;
  std::vector<std::uint32_t> taken_;
  std::vector<std::uint32_t> freed_;

  bool TakeMiniInWritten(std::uint32_t* mini);
  // The lowest free mini sector not yet taken in [from, to), if any, taken.
  bool TakeFreeMiniIn(std::uint32_t from, std::uint32_t to, std::uint32_t* mini);

  const std::uint32_t minis_per_sector_;
  // Committed free mini sectors this commit took.
  std::set<std::uint32_t> taken_free_minis_;
  std::set<std::uint32_t> freed_mini_;
  // Mini-stream sectors, by their place in the stream, this commit writes.
  std::set<std::uint32_t> written_mini_sectors_;
  // Those of them that may still hold a free mini sector: one found full
  // leaves until a mini sector in it is freed, so that taking a mini sector
  // does not search every full sector of a large commit again.
  std::set<std::uint32_t> open_mini_sectors_;
  std::uint32_t mini_count_;
};

}  // namespace kelo::stg
