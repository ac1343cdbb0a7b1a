// The committed state of a compound file as read from its bytes: header,
// allocation tables and the element tree, and reading of committed stream
// bytes through their extents.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/stg/byte_array.h"
#include "platform/stg/cfb_header.h"
#include "platform/stg/element_node.h"

namespace kelo::stg {

struct Image {
  cfb::Header header;
  std::uint8_t header_bytes[cfb::kHeaderSize] = {};
  std::vector<std::uint32_t> fat;
  // Sectors the committed state uses (FAT, DIFAT and every chain); a commit
  // never writes into them.
  std::vector<std::uint8_t> used;
  std::vector<std::uint32_t> minifat;
  std::vector<std::uint32_t> minifat_chain;
  // The mini stream, kept in the root entry.
  Extent mini_stream;
  std::shared_ptr<ElementNode> root;

  std::uint32_t SectorSize() const { return header.SectorSize(); }
  bool IsUsed(std::uint32_t sector) const { return sector < used.size() && used[sector]; }
};

// Reads n committed bytes of an extent from offset; bytes past the end of the
// underlying file read as zeros (a last sector may be cut short).
HRESULT ReadExtent(ByteArray& bytes, const Image& image, const Extent& extent,
                   std::uint64_t offset, std::uint8_t* out, std::size_t n);

// Reads and checks the whole committed state. A file without the signature
// gives STG_E_FILEALREADYEXISTS (it exists but holds no storage), bad header
// fields STG_E_INVALIDHEADER, damaged tables or directory
// STG_E_DOCFILECORRUPT; nothing allocated exceeds what the file's size
// justifies.
HRESULT LoadImage(ByteArray& bytes, Image* out);

}  // namespace kelo::stg
