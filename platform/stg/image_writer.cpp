#include "platform/stg/image_writer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/stg/stream_pages.h"

namespace kelo::stg {
namespace {

using namespace cfb;

class ImageWriter {
 public:
  ImageWriter(ByteArray& bytes, Image& image)
      : bytes_(bytes),
        image_(image),
        sector_size_(image.SectorSize()),
        per_sector_(sector_size_ / 4),
        fat_(image.fat.size(), kFreeSect) {
    if (image.header.major_version == 4)
      range_lock_ = static_cast<std::uint32_t>(kRangeLockOffset / sector_size_ - 1);
  }

  HRESULT Commit(bool mini_changed);

 private:
  struct SectorWrite {
    std::uint32_t sector;
    const std::uint8_t* data;
  };

  HRESULT Allocate(std::uint32_t* sector);
  void Link(const std::vector<std::uint32_t>& chain);
  // Places a buffer of whole sectors in new sectors and answers their chain.
  HRESULT Place(const std::uint8_t* data, std::size_t sectors, std::vector<std::uint32_t>* chain);
  std::uint8_t* Scratch(std::size_t bytes);
  void CollectNodes();
  HRESULT PlaceMiniStreams();
  void KeepMiniStreams();
  HRESULT PlaceDirectory();
  std::uint32_t BuildSiblings(const std::vector<std::uint32_t>& sids, int lo, int hi, int depth,
                              int red_depth);
  void WriteEntry(std::uint32_t sid, std::uint8_t* p);
  HRESULT PlaceTables();
  HRESULT WriteAll();

  ByteArray& bytes_;
  Image& image_;
  const std::uint32_t sector_size_;
  const std::uint32_t per_sector_;
  std::uint32_t range_lock_ = kFreeSect;
  std::vector<std::uint32_t> fat_;
  std::uint32_t cursor_ = 0;
  std::vector<SectorWrite> writes_;
  std::vector<std::unique_ptr<std::uint8_t[]>> scratch_;
  std::unique_ptr<std::uint8_t[]> zeros_;

  std::vector<ElementNode*> nodes_;
  std::vector<Extent> extents_;  // by stream id
  struct Links {
    std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    std::uint8_t color = kBlack;
  };
  std::vector<Links> links_;

  Extent mini_stream_;
  std::vector<std::uint32_t> minifat_, minifat_chain_;
  bool mini_rebuilt_ = false;
  Header header_;
  std::vector<std::uint32_t> dir_chain_;
};

HRESULT ImageWriter::Allocate(std::uint32_t* sector) {
  for (;;) {
    if (cursor_ >= fat_.size()) fat_.push_back(kFreeSect);
    std::uint32_t s = cursor_++;
    if (s > kMaxRegSect) return STG_E_DOCFILETOOLARGE;
    if (s == range_lock_) {
      fat_[s] = kEndOfChain;
      continue;
    }
    if (fat_[s] == kFreeSect && !image_.IsUsed(s)) {
      fat_[s] = kEndOfChain;
      *sector = s;
      return S_OK;
    }
  }
}

void ImageWriter::Link(const std::vector<std::uint32_t>& chain) {
  for (std::size_t k = 0; k < chain.size(); ++k) {
    if (chain[k] >= fat_.size()) fat_.resize(chain[k] + 1, kFreeSect);
    fat_[chain[k]] = k + 1 < chain.size() ? chain[k + 1] : kEndOfChain;
  }
}

std::uint8_t* ImageWriter::Scratch(std::size_t bytes) {
  scratch_.push_back(std::make_unique<std::uint8_t[]>(bytes));
  std::memset(scratch_.back().get(), 0, bytes);
  return scratch_.back().get();
}

HRESULT ImageWriter::Place(const std::uint8_t* data, std::size_t sectors,
                           std::vector<std::uint32_t>* chain) {
  chain->clear();
  for (std::size_t k = 0; k < sectors; ++k) {
    std::uint32_t s;
    if (HRESULT hr = Allocate(&s); FAILED(hr)) return hr;
    chain->push_back(s);
    writes_.push_back({s, data + k * sector_size_});
  }
  Link(*chain);
  return S_OK;
}

void ImageWriter::CollectNodes() {
  std::vector<ElementNode*> stack{image_.root.get()};
  while (!stack.empty()) {
    ElementNode* n = stack.back();
    stack.pop_back();
    nodes_.push_back(n);
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->second.get());
  }
  extents_.resize(nodes_.size());
  links_.resize(nodes_.size());
}

HRESULT ImageWriter::Commit(bool mini_changed) {
  CollectNodes();
  for (std::size_t sid = 1; sid < nodes_.size(); ++sid) {
    ElementNode& node = *nodes_[sid];
    if (!node.is_stream || node.size < kMiniStreamCutoff) continue;
    Extent& extent = extents_[sid];
    extent.size = node.size;
    std::uint64_t pages = (node.size + sector_size_ - 1) / sector_size_;
    bool keep_all = node.pages.empty() && !node.committed.mini;
    for (std::uint64_t i = 0; i < pages; ++i) {
      const Page* page = node.pages.empty() ? nullptr : &node.pages[i];
      bool unchanged = !page || page->Unchanged();
      if ((keep_all || unchanged) && !node.committed.mini && i < node.committed.chain.size()) {
        extent.chain.push_back(node.committed.chain[i]);
        continue;
      }
      std::uint32_t s;
      if (HRESULT hr = Allocate(&s); FAILED(hr)) return hr;
      extent.chain.push_back(s);
      const std::uint8_t* data;
      if (page && page->bytes) {
        data = page->bytes.get();
      } else if (page && page->zero) {
        if (!zeros_) {
          zeros_ = std::make_unique<std::uint8_t[]>(sector_size_);
          std::memset(zeros_.get(), 0, sector_size_);
        }
        data = zeros_.get();
      } else {
        // Committed in the mini stream, now too large for it.
        std::uint8_t* buffer = Scratch(sector_size_);
        std::uint64_t start = i * sector_size_;
        std::uint64_t end = std::min<std::uint64_t>(start + sector_size_, node.size);
        if (HRESULT hr = ReadStreamBytes(bytes_, image_, node, start, buffer, end - start); FAILED(hr))
          return hr;
        data = buffer;
      }
      writes_.push_back({s, data});
    }
    Link(extent.chain);
  }
  if (mini_changed) {
    if (HRESULT hr = PlaceMiniStreams(); FAILED(hr)) return hr;
  } else {
    KeepMiniStreams();
  }
  if (HRESULT hr = PlaceDirectory(); FAILED(hr)) return hr;
  if (HRESULT hr = PlaceTables(); FAILED(hr)) return hr;
  return WriteAll();
}

HRESULT ImageWriter::PlaceMiniStreams() {
  mini_rebuilt_ = true;
  std::uint64_t total = 0;
  for (std::size_t sid = 1; sid < nodes_.size(); ++sid) {
    const ElementNode& n = *nodes_[sid];
    if (n.is_stream && n.size > 0 && n.size < kMiniStreamCutoff)
      total += (n.size + kMiniSectorSize - 1) / kMiniSectorSize * kMiniSectorSize;
  }
  mini_stream_ = Extent{};
  if (total == 0) return S_OK;
  std::size_t sectors = (total + sector_size_ - 1) / sector_size_;
  std::uint8_t* data = Scratch(sectors * sector_size_);
  std::uint64_t at = 0;
  for (std::size_t sid = 1; sid < nodes_.size(); ++sid) {
    ElementNode& n = *nodes_[sid];
    if (!n.is_stream || n.size == 0 || n.size >= kMiniStreamCutoff) continue;
    if (HRESULT hr = ReadStreamBytes(bytes_, image_, n, 0, data + at, n.size); FAILED(hr)) return hr;
    Extent& extent = extents_[sid];
    extent.mini = true;
    extent.size = n.size;
    std::uint32_t first = static_cast<std::uint32_t>(at / kMiniSectorSize);
    std::uint32_t count = static_cast<std::uint32_t>((n.size + kMiniSectorSize - 1) / kMiniSectorSize);
    for (std::uint32_t k = 0; k < count; ++k) {
      extent.chain.push_back(first + k);
      minifat_.push_back(k + 1 < count ? first + k + 1 : kEndOfChain);
    }
    at += std::uint64_t{count} * kMiniSectorSize;
  }
  mini_stream_.size = total;
  if (HRESULT hr = Place(data, sectors, &mini_stream_.chain); FAILED(hr)) return hr;
  std::size_t fat_sectors = (minifat_.size() + per_sector_ - 1) / per_sector_;
  std::uint8_t* table = Scratch(fat_sectors * sector_size_);
  for (std::size_t i = 0; i < fat_sectors * per_sector_; ++i)
    Put32(table + 4 * i, i < minifat_.size() ? minifat_[i] : kFreeSect);
  minifat_.resize(fat_sectors * per_sector_, kFreeSect);
  return Place(table, fat_sectors, &minifat_chain_);
}

void ImageWriter::KeepMiniStreams() {
  mini_stream_ = image_.mini_stream;
  minifat_ = image_.minifat;
  minifat_chain_ = image_.minifat_chain;
  Link(mini_stream_.chain);
  Link(minifat_chain_);
  for (std::size_t sid = 1; sid < nodes_.size(); ++sid) {
    const ElementNode& n = *nodes_[sid];
    if (n.is_stream && n.size < kMiniStreamCutoff) extents_[sid] = n.committed;
  }
}

std::uint32_t ImageWriter::BuildSiblings(const std::vector<std::uint32_t>& sids, int lo, int hi,
                                         int depth, int red_depth) {
  if (lo > hi) return kNoStream;
  int mid = lo + (hi - lo) / 2;
  std::uint32_t sid = sids[mid];
  links_[sid].color = depth == red_depth ? kRed : kBlack;
  links_[sid].left = BuildSiblings(sids, lo, mid - 1, depth + 1, red_depth);
  links_[sid].right = BuildSiblings(sids, mid + 1, hi, depth + 1, red_depth);
  return sid;
}

void ImageWriter::WriteEntry(std::uint32_t sid, std::uint8_t* p) {
  const ElementNode& n = *nodes_[sid];
  const Links& l = links_[sid];
  std::size_t chars = std::min<std::size_t>(n.name.size(), kMaxNameChars);
  for (std::size_t c = 0; c < chars; ++c) Put16(p + 2 * c, n.name[c]);
  Put16(p + 0x40, static_cast<std::uint16_t>((chars + 1) * 2));
  p[0x42] = sid == 0 ? kTypeRoot : n.is_stream ? kTypeStream : kTypeStorage;
  p[0x43] = sid == 0 ? kBlack : l.color;
  Put32(p + 0x44, l.left);
  Put32(p + 0x48, l.right);
  Put32(p + 0x4C, l.child);
  if (!n.is_stream) {
    Put32(p + 0x50, n.clsid.Data1);
    Put16(p + 0x54, n.clsid.Data2);
    Put16(p + 0x56, n.clsid.Data3);
    std::memcpy(p + 0x58, n.clsid.Data4, 8);
    Put32(p + 0x60, n.state_bits);
    if (sid != 0) {
      Put64(p + 0x64, FileTimeToQuad(n.ctime));
      Put64(p + 0x6C, FileTimeToQuad(n.mtime));
    }
  }
  const Extent& e = sid == 0 ? mini_stream_ : extents_[sid];
  if (sid == 0 || n.is_stream) {
    Put32(p + 0x74, e.chain.empty() ? kEndOfChain : e.chain[0]);
    Put64(p + 0x78, sid == 0 ? e.size : n.size);
  }
}

HRESULT ImageWriter::PlaceDirectory() {
  std::unordered_map<const ElementNode*, std::uint32_t> sid_of;
  for (std::uint32_t sid = 0; sid < nodes_.size(); ++sid) sid_of[nodes_[sid]] = sid;
  std::vector<std::uint32_t> kids;
  for (std::uint32_t sid = 0; sid < nodes_.size(); ++sid) {
    ElementNode* n = nodes_[sid];
    if (n->is_stream || n->children.empty()) continue;
    kids.clear();
    for (const auto& [name, child] : n->children) kids.push_back(sid_of[child.get()]);
    int count = static_cast<int>(kids.size());
    int levels = 0;
    while ((1 << (levels + 1)) <= count) ++levels;  // deepest level of a balanced tree
    links_[sid].child = BuildSiblings(kids, 0, count - 1, 0, levels > 0 ? levels : -1);
  }
  const std::uint32_t per_dir_sector = sector_size_ / kDirEntrySize;
  std::size_t sectors = (nodes_.size() + per_dir_sector - 1) / per_dir_sector;
  std::uint8_t* data = Scratch(sectors * sector_size_);
  for (std::size_t sid = 0; sid < sectors * per_dir_sector; ++sid) {
    std::uint8_t* p = data + sid * kDirEntrySize;
    if (sid < nodes_.size()) {
      WriteEntry(static_cast<std::uint32_t>(sid), p);
    } else {
      Put32(p + 0x44, kNoStream);
      Put32(p + 0x48, kNoStream);
      Put32(p + 0x4C, kNoStream);
    }
  }
  return Place(data, sectors, &dir_chain_);
}

HRESULT ImageWriter::PlaceTables() {
  std::vector<std::uint32_t> fat_sectors, difat_sectors;
  for (;;) {
    std::size_t covered = fat_.size();
    while (covered > 0 && fat_[covered - 1] == kFreeSect) --covered;
    std::size_t need_fat = (covered + per_sector_ - 1) / per_sector_;
    std::size_t need_difat =
        need_fat > kHeaderDifatEntries ? (need_fat - kHeaderDifatEntries + per_sector_ - 2) / (per_sector_ - 1) : 0;
    if (fat_sectors.size() >= need_fat && difat_sectors.size() >= need_difat) break;
    while (fat_sectors.size() < need_fat) {
      std::uint32_t s;
      if (HRESULT hr = Allocate(&s); FAILED(hr)) return hr;
      fat_[s] = kFatSect;
      fat_sectors.push_back(s);
    }
    while (difat_sectors.size() < need_difat) {
      std::uint32_t s;
      if (HRESULT hr = Allocate(&s); FAILED(hr)) return hr;
      fat_[s] = kDifSect;
      difat_sectors.push_back(s);
    }
  }
  fat_.resize(fat_sectors.size() * per_sector_, kFreeSect);
  std::uint64_t file_end = (static_cast<std::uint64_t>(fat_.size()) + 1) * sector_size_;
  if (image_.header.major_version == 3 && file_end > 0x7FFFFE00) {
    std::size_t covered = fat_.size();
    while (covered > 0 && fat_[covered - 1] == kFreeSect) --covered;
    if ((covered + 1) * std::uint64_t{sector_size_} > 0x7FFFFE00) return STG_E_DOCFILETOOLARGE;
  }

  std::uint8_t* table = Scratch(fat_sectors.size() * sector_size_);
  for (std::size_t i = 0; i < fat_.size(); ++i) Put32(table + 4 * i, fat_[i]);
  for (std::size_t k = 0; k < fat_sectors.size(); ++k)
    writes_.push_back({fat_sectors[k], table + k * sector_size_});

  header_ = image_.header;
  header_.difat.fill(kFreeSect);
  for (std::size_t k = 0; k < fat_sectors.size() && k < kHeaderDifatEntries; ++k)
    header_.difat[k] = fat_sectors[k];
  if (!difat_sectors.empty()) {
    std::uint8_t* difat = Scratch(difat_sectors.size() * sector_size_);
    std::size_t next_fat = kHeaderDifatEntries;
    for (std::size_t d = 0; d < difat_sectors.size(); ++d) {
      std::uint8_t* p = difat + d * sector_size_;
      for (std::uint32_t i = 0; i + 1 < per_sector_; ++i, ++next_fat)
        Put32(p + 4 * i, next_fat < fat_sectors.size() ? fat_sectors[next_fat] : kFreeSect);
      Put32(p + sector_size_ - 4, d + 1 < difat_sectors.size() ? difat_sectors[d + 1] : kEndOfChain);
      writes_.push_back({difat_sectors[d], p});
    }
  }
  header_.num_fat_sectors = static_cast<std::uint32_t>(fat_sectors.size());
  header_.first_difat_sector = difat_sectors.empty() ? kEndOfChain : difat_sectors[0];
  header_.num_difat_sectors = static_cast<std::uint32_t>(difat_sectors.size());
  header_.first_dir_sector = dir_chain_[0];
  header_.num_dir_sectors = static_cast<std::uint32_t>(dir_chain_.size());
  header_.first_minifat_sector = minifat_chain_.empty() ? kEndOfChain : minifat_chain_[0];
  header_.num_minifat_sectors = static_cast<std::uint32_t>(minifat_chain_.size());
  header_.transaction_signature = image_.header.transaction_signature + 1;
  return S_OK;
}

HRESULT ImageWriter::WriteAll() {
  std::sort(writes_.begin(), writes_.end(),
            [](const SectorWrite& a, const SectorWrite& b) { return a.sector < b.sector; });
  constexpr std::size_t kRunSectorsMax = 256;
  std::vector<std::uint8_t> run;
  for (std::size_t i = 0; i < writes_.size();) {
    std::size_t j = i + 1;
    while (j < writes_.size() && j - i < kRunSectorsMax && writes_[j].sector == writes_[j - 1].sector + 1) ++j;
    std::uint64_t at = (static_cast<std::uint64_t>(writes_[i].sector) + 1) * sector_size_;
    HRESULT hr;
    if (j - i == 1) {
      hr = bytes_.WriteAt(at, writes_[i].data, sector_size_);
    } else {
      run.resize((j - i) * sector_size_);
      for (std::size_t k = i; k < j; ++k)
        std::memcpy(run.data() + (k - i) * sector_size_, writes_[k].data, sector_size_);
      hr = bytes_.WriteAt(at, run.data(), run.size());
    }
    if (FAILED(hr)) return hr;
    i = j;
  }
  if (HRESULT hr = bytes_.Flush(); FAILED(hr)) return hr;
  std::uint8_t header_bytes[kHeaderSize];
  header_.Serialize(header_bytes);
  if (HRESULT hr = bytes_.WriteAt(0, header_bytes, kHeaderSize); FAILED(hr)) return hr;
  if (HRESULT hr = bytes_.Flush(); FAILED(hr)) return hr;

  // Committed: from here on the new state is the one on disk.
  std::size_t covered = fat_.size();
  while (covered > 0 && fat_[covered - 1] == kFreeSect) --covered;
  std::uint64_t end = (static_cast<std::uint64_t>(covered) + 1) * sector_size_, size = 0;
  if (SUCCEEDED(bytes_.GetSize(&size)) && size > end) bytes_.SetSize(end);

  image_.header = header_;
  std::memcpy(image_.header_bytes, header_bytes, kHeaderSize);
  image_.used.assign(fat_.size(), 0);
  for (std::size_t i = 0; i < fat_.size(); ++i) image_.used[i] = fat_[i] != kFreeSect;
  image_.fat = std::move(fat_);
  image_.mini_stream = std::move(mini_stream_);
  image_.minifat = std::move(minifat_);
  image_.minifat_chain = std::move(minifat_chain_);
  for (std::size_t sid = 1; sid < nodes_.size(); ++sid) {
    ElementNode& n = *nodes_[sid];
    if (!n.is_stream) continue;
    n.committed = std::move(extents_[sid]);
    n.committed.size = n.size;
    n.pages.clear();
  }
  return S_OK;
}

}  // namespace

HRESULT CommitImage(ByteArray& bytes, Image& image, bool mini_changed) {
  try {
    ImageWriter writer(bytes, image);
    return writer.Commit(mini_changed);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace kelo::stg
