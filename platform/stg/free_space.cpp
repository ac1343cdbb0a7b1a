/*
 * Builds, once per image, the sets of sectors and mini sectors that a commit may allocate. The
 * mini FAT is loaded whole first, because the mini index reads it directly; both passes then
 * combine table entries with the claims of chains. The flag that stops a second run is set last,
 * so a failed run can be repeated from the start.
 */
#include <new>
#include <vector>

#include "platform/stg/image.h"

namespace kelo::stg {
namespace {

void IndexFreeSectors(Image& image) {
  const std::uint32_t range_lock = image.RangeLockSector();
  image.used = image.claimed;
  image.used.resize(image.SectorEnd(), 0);
  for (std::uint32_t s : image.released_free_sectors)
    if (s < image.used.size()) image.used[s] = 1;
  image.free_sectors.clear();
  // Places a FAT sector left, still marked as FAT sectors, are its spares
  // again: taking one changes no FAT entry.
  image.fat_spares.assign(image.fat_sectors.size(), cfb::kFreeSect);
  std::size_t spares = 0;
  for (std::uint32_t s = 0; s < image.SectorEnd(); ++s) {
    if (image.used[s] || s == range_lock) continue;
    const std::uint32_t entry = s < image.fat.size() ? image.fat[s] : cfb::kFreeSect;
    // Spares fill from index 0 as marked sectors turn up: with 3 FAT sectors and unclaimed marked
    // places at 7 and 20, the list becomes 7, 20, kFreeSect.
    if (spares < image.fat_spares.size() && entry == cfb::kFatSect) {
      image.fat_spares[spares++] = s;
      image.used[s] = 1;
    } else if (entry == cfb::kFreeSect) {
      image.free_sectors.insert(image.free_sectors.end(), s);
    } else {
      // A chain not reached yet holds it.
      image.used[s] = 1;
    }
  }
}

void IndexFreeMiniSectors(Image& image) {
  const std::uint32_t count = image.MiniSectorCount();
  std::vector<std::uint8_t> held(image.mini_claimed.begin(), image.mini_claimed.end());
  held.resize(count, 0);
  for (std::uint32_t m : image.released_free_mini_sectors)
    if (m < count) held[m] = 1;
  for (std::uint32_t m = 0; m < count && m < image.minifat.size(); ++m) {
    const std::uint32_t next = image.minifat[m];
    if (next != cfb::kFreeSect) held[m] = 1;
    // Being pointed at is enough: if entry 5 reads 6 and entry 6 reads free, 6 still ends a chain.
    // The bound keeps end marks from being used as an index.
    if (next < count) held[next] = 1;
  }
  image.free_mini_sectors.clear();
  for (std::uint32_t m = 0; m < count; ++m)
    if (!held[m]) image.free_mini_sectors.insert(image.free_mini_sectors.end(), m);
}

}  // namespace

HRESULT IndexFreeSpace(ByteArray& bytes, Image& image) {
  if (image.free_space_indexed) return S_OK;
  try {
    if (HRESULT hr = LoadMiniFat(bytes, image); FAILED(hr)) return hr;
    IndexFreeSectors(image);
    IndexFreeMiniSectors(image);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  image.free_space_indexed = true;
  image.released_free_sectors.clear();
  image.released_free_mini_sectors.clear();
  return S_OK;
}

}  // namespace kelo::stg
