#include <vector>

#include "platform/stg/image.h"

namespace kelo::stg {

void IndexFreeSpace(Image& image) {
  const std::uint32_t range_lock = image.RangeLockSector();
  image.free_sectors.clear();
  // Places a FAT sector left, still marked as FAT sectors, are its spares
  // again: taking one changes no FAT entry.
  image.fat_spares.assign(image.fat_sectors.size(), cfb::kFreeSect);
  std::size_t spares = 0;
  for (std::uint32_t s = 0; s < image.SectorEnd(); ++s) {
    if (image.used[s] || s == range_lock) continue;
    if (spares < image.fat_spares.size() && s < image.fat.size() && image.fat[s] == cfb::kFatSect) {
      image.fat_spares[spares++] = s;
      image.used[s] = 1;
      continue;
    }
    image.free_sectors.insert(image.free_sectors.end(), s);
  }

  // The mini FAT of a file written elsewhere may leave the end mark off a
  // chain's last sector; only the chains say which mini sectors are held.
  std::vector<std::uint8_t> held(image.MiniSectorCount(), 0);
  std::vector<const ElementNode*> stack{image.root.get()};
  while (!stack.empty()) {
    const ElementNode* n = stack.back();
    stack.pop_back();
    if (n->is_stream && n->committed.mini)
      for (std::uint32_t m : n->committed.chain)
        if (m < held.size()) held[m] = 1;
    for (const auto& [name, child] : n->children) stack.push_back(child.get());
  }
  image.free_mini_sectors.clear();
  for (std::uint32_t m = 0; m < held.size(); ++m)
    if (!held[m]) image.free_mini_sectors.insert(image.free_mini_sectors.end(), m);

  image.directory.Adopt(*image.root, image.dir_chain.size() * (image.SectorSize() / cfb::kDirEntrySize));
  image.pinned.clear();
  image.pending = PendingChanges{};
}

}  // namespace kelo::stg
