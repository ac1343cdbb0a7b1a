// The committed state of a compound file as read from its bytes: header,
// allocation tables and the element tree as far as it has been reached
// (tree_reader.h), and reading of committed stream bytes through their
// extents. Beside it, what a commit needs to write only
// what changed: where the tables lie, the free sectors, the directory of the
// tree in memory and the changes since the last commit.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/stg/byte_array.h"
#include "platform/stg/cfb_header.h"
#include "platform/stg/directory.h"
#include "platform/stg/element_node.h"

namespace kelo::stg {

// What changed in the tree since the last commit beyond what the directory
// records: streams whose bytes or size changed, and the committed extents
// of destroyed streams, which the next commit frees.
struct PendingChanges {
  std::vector<std::shared_ptr<ElementNode>> streams;
  std::vector<Extent> released;
};

struct Image {
  cfb::Header header;
  std::uint8_t header_bytes[cfb::kHeaderSize] = {};
  std::vector<std::uint32_t> fat;
  // Where the FAT, DIFAT and directory sectors lie, in their order.
  std::vector<std::uint32_t> fat_sectors;
  // Where each FAT sector goes when it next moves, by its index; kFreeSect
  // for none. A spare is the place the sector left: still marked as a FAT
  // sector and counted in `used`, but named by no header, so that moving a
  // FAT sector there changes no FAT entry and a commit writes only the FAT
  // sectors whose entries it changes.
  std::vector<std::uint32_t> fat_spares;
  std::vector<std::uint32_t> difat_sectors;
  std::vector<std::uint32_t> dir_chain;
  // Sectors the committed state uses (FAT, DIFAT and every chain, reached
  // or not: every sector whose FAT entry is not free) and the FAT sectors'
  // spares; a commit writes into none of them but a spare. Its size is the
  // number of sectors the file holds. Filled by IndexFreeSpace.
  std::vector<std::uint8_t> used;
  // Sectors that the tables, the directory and the chains reached so far
  // hold, as read: a chain reached later that runs into one of them is
  // damage. Mini sectors likewise.
  std::vector<std::uint8_t> claimed;
  // One bit a mini sector: a large file has millions of them.
  std::vector<bool> mini_claimed;
  // The mini FAT, whole once minifat_read; before that, opening a file has
  // read none of it, and the sectors of it that chains reached are kept by
  // their place in minifat_chain (MiniFatEntry), so that opening a large
  // file and reading a few streams costs what they need.
  std::vector<std::uint32_t> minifat;
  bool minifat_read = true;
  std::map<std::uint32_t, std::vector<std::uint32_t>> minifat_sectors_reached;
  std::vector<std::uint32_t> minifat_chain;
  // The mini stream, kept in the root entry.
  Extent mini_stream;
  // The mini stream's sectors read whole (LoadMiniStream), so that small
  // streams cost no read each; only a file that cannot change while open
  // holds them. Empty when not held.
  std::vector<std::uint8_t> mini_stream_bytes;
  std::shared_ptr<ElementNode> root;

  // Free sectors below the end of the file and free mini sectors in the mini
  // stream (as the committed state has them), lowest first; see
  // IndexFreeSpace, which fills them, with used and fat_spares, before the
  // first commit (free_space_indexed). A chain reached later takes its
  // sectors out of them.
  std::set<std::uint32_t> free_sectors;
  std::set<std::uint32_t> free_mini_sectors;
  bool free_space_indexed = true;
  // Sectors a commit that failed after writing its header may have made
  // part of the state on disk; kept out of use until the next commit lands.
  std::vector<std::uint32_t> pinned;
  // The sectors and mini sectors whose table entries read free although a
  // chain holds them (a writer may leave the end mark off), of chains let
  // go of before the free space was indexed (ReleaseClaims): the index
  // keeps them in use as those chains' claims would have.
  std::set<std::uint32_t> released_free_sectors;
  std::set<std::uint32_t> released_free_mini_sectors;

  Directory directory;
  PendingChanges pending;

  // The committed directory's sectors read so far, by their place in
  // dir_chain (absent: not read), so that an entry is read from the file
  // once, whatever the order in which elements are reached: the bytes held
  // never exceed the directory's size. A commit moves directory sectors and
  // forgets them.
  std::unordered_map<std::size_t, std::unique_ptr<std::uint8_t[]>> dir_sector_bytes;

  std::uint32_t SectorSize() const { return header.SectorSize(); }
  bool IsUsed(std::uint32_t sector) const { return sector < used.size() && used[sector]; }
  std::uint32_t SectorEnd() const { return static_cast<std::uint32_t>(used.size()); }
  std::uint32_t MiniSectorCount() const {
    return static_cast<std::uint32_t>(mini_stream.size / cfb::kMiniSectorSize);
  }
  // The sector that covers the byte-range locks; kFreeSect for version 3.
  std::uint32_t RangeLockSector() const {
    return header.major_version == 4 ? static_cast<std::uint32_t>(cfb::kRangeLockOffset / SectorSize() - 1)
                                     : cfb::kFreeSect;
  }
};

// Reads n committed bytes of an extent from offset; bytes past the end of the
// underlying file read as zeros (a last sector may be cut short).
// Reads every sector of the mini stream into image->mini_stream_bytes, as
// ReadExtent would read them one by one.
HRESULT LoadMiniStream(ByteArray& bytes, Image* image);
HRESULT ReadExtent(ByteArray& bytes, const Image& image, const Extent& extent,
                   std::uint64_t offset, std::uint8_t* out, std::size_t n);

// Reads and checks the header, the FAT, the chains of the directory, the
// mini FAT and the mini stream, and the root's children; the rest of the
// tree, and the mini FAT's entries, are read when reached (tree_reader.h).
// A file without the signature gives STG_E_FILEALREADYEXISTS (it exists but
// holds no storage), bad header fields STG_E_INVALIDHEADER, damaged tables
// or directory STG_E_DOCFILECORRUPT; nothing allocated exceeds what the
// file's size justifies.
HRESULT LoadImage(ByteArray& bytes, Image* out);

// The mini FAT entry of mini sector m, its sector read when first reached;
// STG_E_DOCFILECORRUPT past the table's end.
HRESULT MiniFatEntry(ByteArray& bytes, Image& image, std::uint32_t m, std::uint32_t* next);

// Reads the whole mini FAT, which a commit needs.
HRESULT LoadMiniFat(ByteArray& bytes, Image& image);

// Fills, once per loaded image, the free-space index a commit needs, reading
// the whole mini FAT first: a sector is free when its FAT entry says so and
// no reached chain holds it. A mini sector is free when its mini FAT entry
// says so and no mini FAT entry and no reached chain points at it (a writer
// may leave the end mark off a chain's last mini sector). Chains reached
// before or after give the same index, so it waits for the first commit
// and opening a file to read it costs nothing of it.
HRESULT IndexFreeSpace(ByteArray& bytes, Image& image);

}  // namespace kelo::stg
