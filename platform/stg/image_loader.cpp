/*
 * Loads a compound file's tables into an Image and reads mini FAT entries later, on demand.
 * Loading runs in a fixed order, since each step needs what an earlier one found: header, FAT,
 * directory chain and root entry, mini stream and mini FAT chains, then the root's children. The
 * tables and chains read here mark their sectors in one shared claimed map, so structures that
 * overlap are refused as damage. Afterwards MiniFatEntry fetches single mini FAT sectors until
 * LoadMiniFat replaces them with the whole table.
 */
#include <cstring>
#include <new>

#include "platform/stg/image.h"
#include "platform/stg/tree_reader.h"

namespace kelo::stg {
namespace {

using namespace cfb;

// One sector read at a time, on the stack: a header allows no sector larger.
struct SectorBuffer {
  std::uint8_t bytes[kLargestSectorSize];
  std::uint8_t* data() { return bytes; }
  std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
};

class ImageLoader {
 public:
  ImageLoader(ByteArray& bytes, Image* image) : bytes_(bytes), image_(*image) {}
  HRESULT Load();

 private:
  HRESULT ReadSector(std::uint32_t sector, std::uint8_t* out);
  HRESULT ReadFatSectors();
  HRESULT Chain(std::uint32_t start, const std::uint64_t* want, std::vector<std::uint32_t>* out) {
    return FollowChain(image_, sector_count_, start, want, out);
  }
  HRESULT Claim(const std::vector<std::uint32_t>& chain);
  // The directory's chain, the root's entry and the top level of the tree.
  HRESULT ReadDirectory();
  HRESULT ReadMiniFat(const RawEntry& root);
  HRESULT ReadTopLevel();

  ByteArray& bytes_;
  Image& image_;
  std::uint32_t sector_size_ = 0;
  std::uint32_t sector_count_ = 0;
};

// Sector 0 follows the header's sector, hence the + 1: with 512-byte sectors, sector 3 starts at
// byte 2048. A sector cut short by the end of the file is completed with zeros, since the caller's
// buffer may still hold the sector read before.
HRESULT ImageLoader::ReadSector(std::uint32_t sector, std::uint8_t* out) {
  if (sector >= sector_count_) return STG_E_DOCFILECORRUPT;
  std::size_t got = 0;
  std::uint64_t at = (static_cast<std::uint64_t>(sector) + 1) * sector_size_;
  if (HRESULT hr = bytes_.ReadAt(at, out, sector_size_, &got); FAILED(hr)) return hr;
  if (got < sector_size_) std::memset(out + got, 0, sector_size_ - got);
  return S_OK;
}

HRESULT ImageLoader::Load() {
  std::uint64_t file_size = 0;
  if (HRESULT hr = bytes_.GetSize(&file_size); FAILED(hr)) return hr;
  std::size_t got = 0;
  if (HRESULT hr = bytes_.ReadAt(0, image_.header_bytes, kHeaderSize, &got); FAILED(hr)) return hr;
  if (got < kHeaderSize) {
    // A short file that still begins with the signature is a damaged storage; one without it, or
    // too short to hold it, is no storage at all.
    bool signed_file = got >= sizeof kSignature && std::memcmp(image_.header_bytes, kSignature, sizeof kSignature) == 0;
    return signed_file ? STG_E_INVALIDHEADER : STG_E_FILEALREADYEXISTS;
  }
  HRESULT hr = Header::Parse(image_.header_bytes, &image_.header);
  // S_FALSE is a success code that FAILED does not catch, so it needs a test of its own.
  if (hr == S_FALSE) return STG_E_FILEALREADYEXISTS;
  if (FAILED(hr)) return hr;
  sector_size_ = image_.SectorSize();
  // Rounds up and leaves out the header's sector: with 512-byte sectors, 1536 bytes give 2 sectors
  // and 1537 give 3, the last one partial.
  std::uint64_t sectors = file_size > sector_size_ ? (file_size - 1) / sector_size_ : 0;
  if (sectors > kMaxRegSect) return STG_E_DOCFILECORRUPT;
  sector_count_ = static_cast<std::uint32_t>(sectors);
  // Bounding the count by the sectors present also bounds the table that ReadFatSectors allocates
  // from it.
  if (image_.header.num_fat_sectors == 0 || image_.header.num_fat_sectors > sector_count_)
    return STG_E_DOCFILECORRUPT;
  image_.claimed.assign(sector_count_, 0);
  if ((hr = ReadFatSectors()) != S_OK) return hr;
  return ReadDirectory();
}

HRESULT ImageLoader::ReadFatSectors() {
  const Header& h = image_.header;
  const std::uint32_t per_sector = sector_size_ / 4;
  std::vector<std::uint32_t> locations;
  for (std::uint32_t i = 0; i < kHeaderDifatEntries && locations.size() < h.num_fat_sectors; ++i)
    locations.push_back(h.difat[i]);
  SectorBuffer buffer;
  std::uint32_t next = h.first_difat_sector;
  // This ends on a damaged DIFAT too: the header's count limits the steps, and a sector already
  // claimed, as in a loop, is refused.
  for (std::uint32_t k = 0; locations.size() < h.num_fat_sectors; ++k) {
    if (k >= h.num_difat_sectors || next >= sector_count_ || image_.claimed[next])
      return STG_E_DOCFILECORRUPT;
    image_.claimed[next] = 1;
    image_.difat_sectors.push_back(next);
    if (HRESULT hr = ReadSector(next, buffer.data()); FAILED(hr)) return hr;
    // The last word of a DIFAT sector links to the next one, so a 512-byte sector carries 127
    // locations, not 128.
    for (std::uint32_t i = 0; i + 1 < per_sector && locations.size() < h.num_fat_sectors; ++i)
      locations.push_back(Get32(&buffer[4 * i]));
    next = Get32(&buffer[sector_size_ - 4]);
  }
  image_.fat.assign(static_cast<std::size_t>(locations.size()) * per_sector, kFreeSect);
  for (std::size_t f = 0; f < locations.size(); ++f) {
    std::uint32_t s = locations[f];
    if (s >= sector_count_ || image_.claimed[s]) return STG_E_DOCFILECORRUPT;
    image_.claimed[s] = 1;
    if (HRESULT hr = ReadSector(s, buffer.data()); FAILED(hr)) return hr;
    // With 128 entries a sector, entry 3 of the second FAT sector lands at index 131 and describes
    // sector 131.
    for (std::uint32_t i = 0; i < per_sector; ++i) image_.fat[f * per_sector + i] = Get32(&buffer[4 * i]);
  }
  image_.fat_sectors = std::move(locations);
  return S_OK;
}

// Indexes claimed unchecked, so the chain must hold only sectors below sector_count_. A refusal
// midway leaves the earlier marks set; Load then fails and LoadImage drops the whole image.
HRESULT ImageLoader::Claim(const std::vector<std::uint32_t>& chain) {
  for (std::uint32_t s : chain) {
    if (image_.claimed[s]) return STG_E_DOCFILECORRUPT;
    image_.claimed[s] = 1;
  }
  return S_OK;
}

HRESULT ImageLoader::ReadDirectory() {
  std::vector<std::uint32_t> chain;
  if (HRESULT hr = Chain(image_.header.first_dir_sector, nullptr, &chain); FAILED(hr)) return hr;
  if (chain.empty()) return STG_E_DOCFILECORRUPT;
  if (HRESULT hr = Claim(chain); FAILED(hr)) return hr;
  image_.dir_chain = chain;
  auto root = std::make_shared<ElementNode>();
  root->name = u"Root Entry";
  root->sid = 0;
  const std::uint32_t per_sector = sector_size_ / kDirEntrySize;
  image_.directory.Adopt(*root, chain.size() * per_sector, per_sector);
  TreeReader reader(bytes_, image_);
  RawEntry entry;
  if (HRESULT hr = reader.ReadEntry(0, &entry); FAILED(hr)) return hr;
  if (entry.type != kTypeRoot) return STG_E_DOCFILECORRUPT;
  // The last sector's free ids, which new elements take before the
  // directory grows.
  RawEntry last;
  // With 3 sectors of 4 entries this reads entry 8, the first of the last sector; its contents are
  // not looked at here.
  if (HRESULT hr = reader.ReadEntry(static_cast<std::uint32_t>((chain.size() - 1) * per_sector), &last); FAILED(hr))
    return hr;
  root->clsid = entry.clsid;
  root->state_bits = entry.state_bits;
  root->mtime = entry.mtime;
  root->child = entry.child;
  root->children_complete = entry.child == kNoStream;
  // ReadTopLevel works on image_.root, so the root must be in place before it runs.
  image_.root = std::move(root);
  if (HRESULT hr = ReadMiniFat(entry); FAILED(hr)) return hr;
  return ReadTopLevel();
}

HRESULT ImageLoader::ReadMiniFat(const RawEntry& root) {
  image_.mini_stream.mini = false;
  image_.mini_stream.size = root.size;
  if (root.size > 0) {
    // Checked before the chain is followed, so that a root entry claiming more sectors than the
    // file has is refused without a walk.
    std::uint64_t want = UnitsFor(root.size, sector_size_);
    if (want > sector_count_) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = Chain(root.start, &want, &image_.mini_stream.chain); FAILED(hr)) return hr;
    if (HRESULT hr = Claim(image_.mini_stream.chain); FAILED(hr)) return hr;
  }
  image_.mini_claimed.assign(image_.MiniSectorCount(), false);
  // Without a mini FAT, minifat_read keeps its default of true and the table stays empty, so
  // MiniFatEntry refuses every index.
  if (image_.header.first_minifat_sector == kEndOfChain || image_.header.num_minifat_sectors == 0)
    return S_OK;
  if (HRESULT hr = Chain(image_.header.first_minifat_sector, nullptr, &image_.minifat_chain); FAILED(hr))
    return hr;
  if (HRESULT hr = Claim(image_.minifat_chain); FAILED(hr)) return hr;
  // Its entries are read when chains reach them, and whole for a commit.
  image_.minifat_read = false;
  return S_OK;
}

// One sector of the mini FAT, the k-th of its chain.
HRESULT ReadMiniFatSector(ByteArray& bytes, const Image& image, std::size_t k, std::uint32_t* out) {
  // k must be below the length of minifat_chain, which both callers ensure, and out must have room
  // for one sector's entries.
  const std::uint32_t sector_size = image.SectorSize();
  SectorBuffer buffer;
  std::size_t got = 0;
  const std::uint64_t at = (static_cast<std::uint64_t>(image.minifat_chain[k]) + 1) * sector_size;
  if (HRESULT hr = bytes.ReadAt(at, buffer.data(), sector_size, &got); FAILED(hr)) return hr;
  if (got < sector_size) std::memset(buffer.data() + got, 0, sector_size - got);
  for (std::uint32_t i = 0; i < sector_size / 4; ++i) out[i] = Get32(&buffer[4 * i]);
  return S_OK;
}

HRESULT ImageLoader::ReadTopLevel() {
  // The root's children are read at once, so that a file damaged at its top
  // is refused at open; what lies below is read when reached.
  return TreeReader(bytes_, image_).LoadChildren(*image_.root);
}

}  // namespace

HRESULT LoadImage(ByteArray& bytes, Image* out) {
  try {
    // Built aside, so that *out stays untouched unless the whole load succeeds.
    Image image;
    ImageLoader loader(bytes, &image);
    if (HRESULT hr = loader.Load(); FAILED(hr)) return hr;
    // The default of true suits an image with nothing to index; clearing it makes IndexFreeSpace
    // do its work for this one.
    image.free_space_indexed = false;
    *out = std::move(image);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

// With 512-byte sectors a mini FAT sector has 128 entries, so m = 300 is entry 44 of sector 2 in
// the chain. A sector is kept only once it has been read, so a later call after a failed read
// tries again.
HRESULT MiniFatEntry(ByteArray& bytes, Image& image, std::uint32_t m, std::uint32_t* next) {
  if (image.minifat_read) {
    if (m >= image.minifat.size()) return STG_E_DOCFILECORRUPT;
    *next = image.minifat[m];
    return S_OK;
  }
  const std::uint32_t per_sector = image.SectorSize() / 4;
  const std::uint32_t k = m / per_sector;
  if (k >= image.minifat_chain.size()) return STG_E_DOCFILECORRUPT;
  auto reached = image.minifat_sectors_reached.find(k);
  if (reached == image.minifat_sectors_reached.end()) {
    std::vector<std::uint32_t> entries(per_sector);
    if (HRESULT hr = ReadMiniFatSector(bytes, image, k, entries.data()); FAILED(hr)) return hr;
    reached = image.minifat_sectors_reached.emplace(k, std::move(entries)).first;
  }
  *next = reached->second[m % per_sector];
  return S_OK;
}

HRESULT LoadMiniFat(ByteArray& bytes, Image& image) {
  if (image.minifat_read) return S_OK;
  const std::uint32_t per_sector = image.SectorSize() / 4;
  // Filled aside and moved in only when every sector has been read, so that after a failed read
  // MiniFatEntry still answers from the sectors reached so far.
  std::vector<std::uint32_t> minifat(image.minifat_chain.size() * per_sector);
  for (std::size_t k = 0; k < image.minifat_chain.size(); ++k)
    if (HRESULT hr = ReadMiniFatSector(bytes, image, k, minifat.data() + k * per_sector); FAILED(hr)) return hr;
  image.minifat = std::move(minifat);
  image.minifat_sectors_reached.clear();
  image.minifat_read = true;
  return S_OK;
}

}  // namespace kelo::stg
