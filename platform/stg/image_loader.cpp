#include <cstring>
#include <new>

#include "platform/stg/image.h"

namespace kelo::stg {
namespace {

using namespace cfb;

// Deeper nesting than any real document has is taken as damage, which keeps
// every walk over the tree within a bounded stack.
constexpr int kMaxDepth = 512;

// The number of units of `unit` bytes that hold `size` bytes. Sizes come
// from the file, so the count is taken without the sum that would wrap
// for a size near 2^64.
std::uint64_t UnitsFor(std::uint64_t size, std::uint32_t unit) { return size / unit + (size % unit != 0); }

// One sector read at a time, on the stack: a header allows no sector larger.
struct SectorBuffer {
  std::uint8_t bytes[kLargestSectorSize];
  std::uint8_t* data() { return bytes; }
  std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
};

struct RawEntry {
  std::u16string name;
  std::uint8_t type;
  std::uint8_t color;
  std::uint32_t left, right, child;
  CLSID clsid;
  DWORD state_bits;
  FILETIME ctime, mtime;
  std::uint32_t start;
  std::uint64_t size;
};

class ImageLoader {
 public:
  ImageLoader(ByteArray& bytes, Image* image) : bytes_(bytes), image_(*image) {}
  HRESULT Load();

 private:
  HRESULT ReadSector(std::uint32_t sector, std::uint8_t* out);
  HRESULT ReadFatSectors();
  // Follows a FAT chain from start. With want set, exactly want sectors are
  // taken (a longer chain is cut, a shorter one is damage); without, the
  // chain runs to its end mark, and one longer than the file is a loop.
  HRESULT Chain(std::uint32_t start, const std::uint64_t* want, std::vector<std::uint32_t>* out);
  HRESULT Claim(const std::vector<std::uint32_t>& chain);
  HRESULT ReadDirectory();
  HRESULT ReadMiniFat();
  HRESULT BuildTree();
  HRESULT MakeStream(const RawEntry& e, ElementNode* node);

  ByteArray& bytes_;
  Image& image_;
  std::uint32_t sector_size_ = 0;
  std::uint32_t sector_count_ = 0;
  std::vector<RawEntry> entries_;
  std::vector<std::uint8_t> mini_used_;
};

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
    bool signed_file = got >= sizeof kSignature && std::memcmp(image_.header_bytes, kSignature, sizeof kSignature) == 0;
    return signed_file ? STG_E_INVALIDHEADER : STG_E_FILEALREADYEXISTS;
  }
  HRESULT hr = Header::Parse(image_.header_bytes, &image_.header);
  if (hr == S_FALSE) return STG_E_FILEALREADYEXISTS;
  if (FAILED(hr)) return hr;
  sector_size_ = image_.SectorSize();
  std::uint64_t sectors = file_size > sector_size_ ? (file_size - 1) / sector_size_ : 0;
  if (sectors > kMaxRegSect) return STG_E_DOCFILECORRUPT;
  sector_count_ = static_cast<std::uint32_t>(sectors);
  if (image_.header.num_fat_sectors == 0 || image_.header.num_fat_sectors > sector_count_)
    return STG_E_DOCFILECORRUPT;
  image_.used.assign(sector_count_, 0);
  if ((hr = ReadFatSectors()) != S_OK) return hr;
  if ((hr = ReadDirectory()) != S_OK) return hr;
  if ((hr = ReadMiniFat()) != S_OK) return hr;
  return BuildTree();
}

HRESULT ImageLoader::ReadFatSectors() {
  const Header& h = image_.header;
  const std::uint32_t per_sector = sector_size_ / 4;
  std::vector<std::uint32_t> locations;
  for (std::uint32_t i = 0; i < kHeaderDifatEntries && locations.size() < h.num_fat_sectors; ++i)
    locations.push_back(h.difat[i]);
  SectorBuffer buffer;
  std::uint32_t next = h.first_difat_sector;
  for (std::uint32_t k = 0; locations.size() < h.num_fat_sectors; ++k) {
    if (k >= h.num_difat_sectors || next >= sector_count_ || image_.used[next])
      return STG_E_DOCFILECORRUPT;
    image_.used[next] = 1;
    image_.difat_sectors.push_back(next);
    if (HRESULT hr = ReadSector(next, buffer.data()); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i + 1 < per_sector && locations.size() < h.num_fat_sectors; ++i)
      locations.push_back(Get32(&buffer[4 * i]));
    next = Get32(&buffer[sector_size_ - 4]);
  }
  image_.fat.assign(static_cast<std::size_t>(locations.size()) * per_sector, kFreeSect);
  for (std::size_t f = 0; f < locations.size(); ++f) {
    std::uint32_t s = locations[f];
    if (s >= sector_count_ || image_.used[s]) return STG_E_DOCFILECORRUPT;
    image_.used[s] = 1;
    if (HRESULT hr = ReadSector(s, buffer.data()); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < per_sector; ++i) image_.fat[f * per_sector + i] = Get32(&buffer[4 * i]);
  }
  image_.fat_sectors = std::move(locations);
  return S_OK;
}

HRESULT ImageLoader::Chain(std::uint32_t start, const std::uint64_t* want,
                           std::vector<std::uint32_t>* out) {
  out->clear();
  std::uint32_t s = start;
  while (want ? out->size() < *want : s != kEndOfChain) {
    if (s >= sector_count_ || s >= image_.fat.size() || out->size() >= sector_count_)
      return STG_E_DOCFILECORRUPT;
    out->push_back(s);
    s = image_.fat[s];
  }
  return S_OK;
}

HRESULT ImageLoader::Claim(const std::vector<std::uint32_t>& chain) {
  for (std::uint32_t s : chain) {
    if (image_.used[s]) return STG_E_DOCFILECORRUPT;
    image_.used[s] = 1;
  }
  return S_OK;
}

HRESULT ImageLoader::ReadDirectory() {
  std::vector<std::uint32_t> chain;
  if (HRESULT hr = Chain(image_.header.first_dir_sector, nullptr, &chain); FAILED(hr)) return hr;
  if (chain.empty()) return STG_E_DOCFILECORRUPT;
  if (HRESULT hr = Claim(chain); FAILED(hr)) return hr;
  image_.dir_chain = chain;
  SectorBuffer buffer;
  const std::uint32_t per_sector = sector_size_ / kDirEntrySize;
  entries_.reserve(chain.size() * per_sector);
  for (std::uint32_t s : chain) {
    if (HRESULT hr = ReadSector(s, buffer.data()); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < per_sector; ++i) {
      const std::uint8_t* p = &buffer[i * kDirEntrySize];
      RawEntry e;
      e.type = p[0x42];
      e.color = p[0x43] == kRed ? kRed : kBlack;
      std::uint16_t name_bytes = Get16(p + 0x40);
      if (e.type != kTypeUnused) {
        if (name_bytes < 2 || name_bytes > 64 || name_bytes % 2) return STG_E_DOCFILECORRUPT;
        // The name ends at its first zero unit, if one comes before its
        // stated length; it is sized once.
        int length = 0;
        while (length < name_bytes / 2 - 1 && Get16(p + 2 * length) != 0) ++length;
        e.name.resize(length);
        for (int c = 0; c < length; ++c) e.name[c] = static_cast<char16_t>(Get16(p + 2 * c));
      }
      e.left = Get32(p + 0x44);
      e.right = Get32(p + 0x48);
      e.child = Get32(p + 0x4C);
      e.clsid.Data1 = Get32(p + 0x50);
      e.clsid.Data2 = Get16(p + 0x54);
      e.clsid.Data3 = Get16(p + 0x56);
      std::memcpy(e.clsid.Data4, p + 0x58, 8);
      e.state_bits = Get32(p + 0x60);
      e.ctime = QuadToFileTime(Get64(p + 0x64));
      e.mtime = QuadToFileTime(Get64(p + 0x6C));
      e.start = Get32(p + 0x74);
      e.size = Get64(p + 0x78);
      // Version 3 files of older writers leave the high half unset.
      if (image_.header.major_version == 3) e.size &= 0xFFFFFFFFu;
      entries_.push_back(std::move(e));
    }
  }
  if (entries_[0].type != kTypeRoot) return STG_E_DOCFILECORRUPT;
  return S_OK;
}

HRESULT ImageLoader::ReadMiniFat() {
  const RawEntry& root = entries_[0];
  image_.mini_stream.mini = false;
  image_.mini_stream.size = root.size;
  if (root.size > 0) {
    std::uint64_t want = UnitsFor(root.size, sector_size_);
    if (want > sector_count_) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = Chain(root.start, &want, &image_.mini_stream.chain); FAILED(hr)) return hr;
    if (HRESULT hr = Claim(image_.mini_stream.chain); FAILED(hr)) return hr;
  }
  if (image_.header.first_minifat_sector == kEndOfChain || image_.header.num_minifat_sectors == 0)
    return S_OK;
  if (HRESULT hr = Chain(image_.header.first_minifat_sector, nullptr, &image_.minifat_chain); FAILED(hr))
    return hr;
  if (HRESULT hr = Claim(image_.minifat_chain); FAILED(hr)) return hr;
  SectorBuffer buffer;
  const std::uint32_t per_sector = sector_size_ / 4;
  image_.minifat.resize(image_.minifat_chain.size() * per_sector);
  std::uint32_t* entry = image_.minifat.data();
  for (std::uint32_t s : image_.minifat_chain) {
    if (HRESULT hr = ReadSector(s, buffer.data()); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < per_sector; ++i) *entry++ = Get32(&buffer[4 * i]);
  }
  return S_OK;
}

HRESULT ImageLoader::MakeStream(const RawEntry& e, ElementNode* node) {
  node->size = e.size;
  node->committed.size = e.size;
  if (e.size == 0) return S_OK;
  if (e.size >= kMiniStreamCutoff) {
    std::uint64_t want = UnitsFor(e.size, sector_size_);
    if (want > sector_count_) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = Chain(e.start, &want, &node->committed.chain); FAILED(hr)) return hr;
    return Claim(node->committed.chain);
  }
  node->committed.mini = true;
  std::uint64_t mini_sectors = image_.mini_stream.size / kMiniSectorSize;
  if (mini_used_.empty()) mini_used_.assign(mini_sectors, 0);
  std::uint64_t want = UnitsFor(e.size, kMiniSectorSize);
  std::uint32_t s = e.start;
  for (std::uint64_t i = 0; i < want; ++i) {
    if (s >= mini_sectors || s >= image_.minifat.size() || mini_used_[s]) return STG_E_DOCFILECORRUPT;
    mini_used_[s] = 1;
    node->committed.chain.push_back(s);
    s = image_.minifat[s];
  }
  return S_OK;
}

HRESULT ImageLoader::BuildTree() {
  const RawEntry& root_entry = entries_[0];
  auto root = std::make_shared<ElementNode>();
  root->name = u"Root Entry";
  root->clsid = root_entry.clsid;
  root->state_bits = root_entry.state_bits;
  root->mtime = root_entry.mtime;
  root->sid = 0;
  root->child = root_entry.child;

  std::vector<std::uint8_t> seen(entries_.size(), 0);
  seen[0] = 1;
  struct Pending {
    ElementNode* storage;
    std::uint32_t child;
    int depth;
  };
  std::vector<Pending> storages{{root.get(), root_entry.child, 0}};
  std::vector<std::uint32_t> siblings;
  while (!storages.empty()) {
    Pending p = storages.back();
    storages.pop_back();
    if (p.depth > kMaxDepth) return STG_E_DOCFILECORRUPT;
    siblings.clear();
    if (p.child != kNoStream) siblings.push_back(p.child);
    while (!siblings.empty()) {
      std::uint32_t sid = siblings.back();
      siblings.pop_back();
      if (sid >= entries_.size() || seen[sid]) return STG_E_DOCFILECORRUPT;
      seen[sid] = 1;
      RawEntry& e = entries_[sid];
      if ((e.type != kTypeStorage && e.type != kTypeStream) || e.name.empty())
        return STG_E_DOCFILECORRUPT;
      auto node = std::make_shared<ElementNode>();
      // Each entry is taken once (seen), so its name can move.
      node->name = std::move(e.name);
      node->parent = p.storage;
      node->is_stream = e.type == kTypeStream;
      node->sid = sid;
      node->left = e.left;
      node->right = e.right;
      node->color = e.color;
      if (node->is_stream) {
        if (HRESULT hr = MakeStream(e, node.get()); FAILED(hr)) return hr;
      } else {
        node->clsid = e.clsid;
        node->state_bits = e.state_bits;
        node->ctime = e.ctime;
        node->mtime = e.mtime;
        node->child = e.child;
        if (e.child != kNoStream) storages.push_back({node.get(), e.child, p.depth + 1});
      }
      if (!p.storage->children.emplace(node->name, node).second) return STG_E_DOCFILECORRUPT;
      if (e.left != kNoStream) siblings.push_back(e.left);
      if (e.right != kNoStream) siblings.push_back(e.right);
    }
  }
  image_.root = std::move(root);
  return S_OK;
}

}  // namespace

HRESULT LoadImage(ByteArray& bytes, Image* out) {
  try {
    Image image;
    ImageLoader loader(bytes, &image);
    if (HRESULT hr = loader.Load(); FAILED(hr)) return hr;
    *out = std::move(image);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace kelo::stg
