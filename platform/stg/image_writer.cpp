#include "platform/stg/image_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <unordered_map>

#include "platform/stg/chain_edit.h"
#include "platform/stg/sector_allocator.h"
#include "platform/stg/stream_pages.h"

namespace kelo::stg {
namespace {

using namespace cfb;

// Free sectors at the end of the file that a commit leaves in place.
constexpr std::uint32_t kKeptTailSectors = 16;
// The longest small stream that a rewrite moves beside the commit's other
// small streams (PlaceSmallStream).
constexpr std::size_t kMovedMiniSectorsMax = 4;

std::uint32_t MiniSectorsFor(std::uint64_t size) {
  return static_cast<std::uint32_t>((size + kMiniSectorSize - 1) / kMiniSectorSize);
}

std::uint32_t FirstOf(const Extent& extent) { return extent.chain.empty() ? kEndOfChain : extent.chain[0]; }

void PutAt(std::vector<std::uint32_t>* chain, std::size_t index, std::uint32_t s) {
  if (index < chain->size()) {
    (*chain)[index] = s;
  } else {
    chain->push_back(s);
  }
}

void PutAt(ChainEdit* chain, std::size_t index, std::uint32_t s) { chain->Put(index, s); }

// The sector of a table (FAT, mini FAT) as the file holds it.
void PutTable(std::uint8_t* out, const std::vector<std::uint32_t>& entries) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, entries.data(), entries.size() * 4);
  } else {
    for (std::size_t i = 0; i < entries.size(); ++i) Put32(out + 4 * i, entries[i]);
  }
}

class ImageWriter {
 public:
  ImageWriter(ByteArray& bytes, Image& image)
      : bytes_(bytes),
        image_(image),
        sector_size_(image.SectorSize()),
        per_sector_(sector_size_ / 4),
        alloc_(image),
        mini_chain_(image.mini_stream.chain),
        minifat_chain_(image.minifat_chain),
        dir_chain_(image.dir_chain) {}

  HRESULT Commit();

 private:
  struct SectorWrite {
    std::uint32_t sector;
    const std::uint8_t* data;
  };
  struct MiniWrite {
    std::uint32_t mini;
    const std::uint8_t* data;  // one mini sector
  };

  // A zeroed buffer that lives as long as the writer.
  std::uint8_t* Buffer(std::size_t bytes);
  // Writes data (one sector) to a new sector, which takes index's place in
  // chain (or is appended when index is the chain's length); index joins
  // changed.
  template <class Chain>
  HRESULT PlaceSector(const std::uint8_t* data, std::size_t index, Chain* chain, std::vector<std::size_t>* changed) {
    // Beside the sector it replaces, or the one it follows.
    const std::uint32_t near = index < chain->size() ? (*chain)[index] : chain->empty() ? kFreeSect : chain->back();
    std::uint32_t s;
    if (HRESULT hr = alloc_.Allocate(&s, near); FAILED(hr)) return hr;
    writes_.push_back({s, data});
    changed->push_back(index);
    PutAt(chain, index, s);
    return S_OK;
  }
  // Where the mini stream starts and how long it is once this commit lands.
  std::uint32_t MiniStart() const { return mini_dropped_ || mini_chain_.empty() ? kEndOfChain : mini_chain_[0]; }
  std::uint64_t MiniSize() const { return mini_dropped_ ? 0 : mini_size_; }

  void ReleaseDestroyed();
  HRESULT PlaceStreams();
  HRESULT PlaceLargeStream(const ElementNode& node, Extent* placed);
  HRESULT PlaceSmallStream(const ElementNode& node, Extent* placed);
  // Whether a small stream is short enough to move beside the commit's
  // other small streams, and whether it does.
  bool MayMove(const ElementNode& node) const;
  bool MovesBesideOthers(const ElementNode& node) const;
  HRESULT PlaceMiniStream();
  HRESULT PlaceMiniFat();
  HRESULT PlaceDirectory();
  // Copies the committed directory sector d into data when it holds entries
  // not reached, which the commit keeps as they are (kept); every other
  // entry is written from memory.
  HRESULT KeepUnreachedEntries(std::uint32_t d, std::uint8_t* data, bool* kept);
  void WriteEntry(const ElementNode& node, std::uint8_t* p) const;
  // Moves FAT sector f to its spare, or to a new sector when it has none.
  HRESULT MoveFatSector(std::uint32_t f);
  HRESULT PlaceTables();
  void Pin();
  void WriteHeader();
  HRESULT WriteAll();
  void Apply();

  ByteArray& bytes_;
  Image& image_;
  const std::uint32_t sector_size_;
  const std::uint32_t per_sector_;
  SectorAllocator alloc_;

  std::vector<SectorWrite> writes_;
  std::vector<MiniWrite> mini_writes_;
  std::vector<std::unique_ptr<std::uint8_t[]>> buffers_;
  const std::uint8_t* zeros_ = nullptr;

  // Where the changed streams now lie, and the entries that must be written
  // because of it.
  std::unordered_map<const ElementNode*, Extent> placed_;
  std::vector<std::uint32_t> moved_entries_;

  // The chains of the mini stream, the mini FAT and the directory as this
  // commit changes them.
  ChainEdit mini_chain_;
  std::uint64_t mini_size_ = 0;
  bool mini_dropped_ = false;
  ChainEdit minifat_chain_;
  ChainEdit dir_chain_;
  std::vector<std::uint32_t> fat_at_;
  std::vector<std::uint32_t> fat_spares_;
  // FAT sectors moved to their spares, by index.
  std::vector<std::uint32_t> spares_taken_;
  std::vector<std::uint32_t> difat_at_;
  Header header_;
  std::uint8_t header_bytes_[kHeaderSize] = {};
};

std::uint8_t* ImageWriter::Buffer(std::size_t bytes) {
  buffers_.push_back(std::make_unique<std::uint8_t[]>(bytes));
  std::memset(buffers_.back().get(), 0, bytes);
  return buffers_.back().get();
}

HRESULT ImageWriter::Commit() {
  ReleaseDestroyed();
  if (HRESULT hr = PlaceStreams(); FAILED(hr)) return hr;
  if (HRESULT hr = PlaceMiniStream(); FAILED(hr)) return hr;
  if (HRESULT hr = PlaceMiniFat(); FAILED(hr)) return hr;
  if (HRESULT hr = PlaceDirectory(); FAILED(hr)) return hr;
  if (HRESULT hr = PlaceTables(); FAILED(hr)) return hr;
  WriteHeader();
  if (HRESULT hr = WriteAll(); FAILED(hr)) return hr;
  Apply();
  return S_OK;
}

void ImageWriter::ReleaseDestroyed() {
  for (const Extent& extent : image_.pending.released) {
    if (extent.mini) {
      for (std::uint32_t m : extent.chain) alloc_.FreeMini(m);
    } else {
      alloc_.FreeChain(extent.chain);
    }
  }
}

HRESULT ImageWriter::PlaceStreams() {
  // Mini sectors that no stream keeps are freed first, so that the streams
  // placed after may take them at once.
  for (const auto& node : image_.pending.streams) {
    if (node->reverted || !node->committed.mini) continue;
    const std::size_t keep = node->size < kMiniStreamCutoff ? MiniSectorsFor(node->size) : 0;
    for (std::size_t k = keep; k < node->committed.chain.size(); ++k) alloc_.FreeMini(node->committed.chain[k]);
  }
  // Short rewritten small streams last (PlaceSmallStream).
  std::vector<const ElementNode*> order;
  order.reserve(image_.pending.streams.size());
  for (const auto& node : image_.pending.streams)
    if (!node->reverted && !MayMove(*node)) order.push_back(node.get());
  for (const auto& node : image_.pending.streams)
    if (!node->reverted && MayMove(*node)) order.push_back(node.get());
  for (const ElementNode* node : order) {
    Extent placed;
    HRESULT hr = node->size >= kMiniStreamCutoff ? PlaceLargeStream(*node, &placed) : PlaceSmallStream(*node, &placed);
    if (FAILED(hr)) return hr;
    if (FirstOf(placed) != FirstOf(node->committed) || node->size != node->committed.size ||
        placed.mini != node->committed.mini)
      moved_entries_.push_back(node->sid);
    placed_.emplace(node, std::move(placed));
  }
  return S_OK;
}

bool ImageWriter::MayMove(const ElementNode& node) const {
  return node.size > 0 && node.size < kMiniStreamCutoff && node.committed.mini && !node.committed.chain.empty() &&
         MiniSectorsFor(node.size) <= kMovedMiniSectorsMax;
}

bool ImageWriter::MovesBesideOthers(const ElementNode& node) const {
  if (!MayMove(node)) return false;
  const std::uint32_t count = MiniSectorsFor(node.size);
  const std::size_t kept = std::min<std::size_t>(count, node.committed.chain.size());
  for (std::size_t k = 0; k < kept; ++k)
    if (alloc_.MiniWritten(node.committed.chain[k])) return false;
  return alloc_.FreeMinisInWritten(count) >= count;
}

HRESULT ImageWriter::PlaceLargeStream(const ElementNode& node, Extent* placed) {
  static const std::vector<std::uint32_t> kNone;
  const std::vector<std::uint32_t>& committed = node.committed.mini ? kNone : node.committed.chain;
  placed->size = node.size;
  std::vector<std::size_t> changed;
  const std::uint64_t pages = (node.size + sector_size_ - 1) / sector_size_;
  for (std::uint64_t i = 0; i < pages; ++i) {
    const Page* page = node.pages.empty() ? nullptr : &node.pages[i];
    if ((!page || page->Unchanged()) && i < committed.size()) {
      placed->chain.push_back(committed[i]);
      continue;
    }
    const std::uint8_t* data;
    if (page && page->bytes) {
      data = page->bytes.get();
    } else if (page && page->zero) {
      if (!zeros_) zeros_ = Buffer(sector_size_);
      data = zeros_;
    } else {
      // Committed in the mini stream, now too large for it.
      std::uint8_t* buffer = Buffer(sector_size_);
      const std::uint64_t start = i * sector_size_;
      const std::uint64_t end = std::min<std::uint64_t>(start + sector_size_, node.size);
      if (HRESULT hr = ReadStreamBytes(bytes_, image_, node, start, buffer, end - start); FAILED(hr)) return hr;
      data = buffer;
    }
    if (HRESULT hr = PlaceSector(data, placed->chain.size(), &placed->chain, &changed); FAILED(hr)) return hr;
  }
  alloc_.Relink(committed, placed->chain, changed);
  return S_OK;
}

HRESULT ImageWriter::PlaceSmallStream(const ElementNode& node, Extent* placed) {
  if (!node.committed.mini) alloc_.FreeChain(node.committed.chain);
  placed->size = node.size;
  if (node.size == 0) return S_OK;
  placed->mini = true;
  const std::uint32_t count = MiniSectorsFor(node.size);
  std::uint8_t* data = Buffer(std::size_t{count} * kMiniSectorSize);
  if (HRESULT hr = ReadStreamBytes(bytes_, image_, node, 0, data, node.size); FAILED(hr)) return hr;
  // The stream keeps the mini sectors it had, as far as they reach, unless
  // it is short, they lie in mini-stream sectors the commit writes for
  // nothing else, and there is room in those it writes: a count rewritten
  // at every commit then makes it copy no sector for those few bytes alone.
  // PlaceStreams places such streams last, when the room is known.
  if (node.committed.mini) {
    const std::size_t kept = std::min<std::size_t>(count, node.committed.chain.size());
    if (MovesBesideOthers(node)) {
      for (std::size_t k = 0; k < kept; ++k) alloc_.FreeMini(node.committed.chain[k]);
    } else {
      placed->chain.assign(node.committed.chain.begin(), node.committed.chain.begin() + kept);
      for (std::uint32_t m : placed->chain) alloc_.MarkMiniWritten(m);
    }
  }
  while (placed->chain.size() < count) placed->chain.push_back(alloc_.AllocateMini());
  for (std::uint32_t k = 0; k < count; ++k) {
    alloc_.SetMiniNext(placed->chain[k], k + 1 < count ? placed->chain[k + 1] : kEndOfChain);
    mini_writes_.push_back({placed->chain[k], data + std::size_t{k} * kMiniSectorSize});
  }
  return S_OK;
}

HRESULT ImageWriter::PlaceMiniStream() {
  const Extent& committed = image_.mini_stream;
  mini_size_ = committed.size;
  if (alloc_.MiniHeld() == 0 && (!committed.chain.empty() || alloc_.MiniCount() > 0)) {
    // No small stream is left: the mini stream and its table go.
    mini_dropped_ = true;
    alloc_.FreeChain(committed.chain);
    return S_OK;
  }
  if (mini_writes_.empty()) return S_OK;

  // Each mini-stream sector that holds a written mini sector is copied
  // (from the committed bytes) and changed in a new place.
  const std::uint32_t per_sector = sector_size_ / kMiniSectorSize;
  mini_size_ = std::max<std::uint64_t>(committed.size, std::uint64_t{alloc_.MiniCount()} * kMiniSectorSize);
  const std::size_t sectors = (mini_size_ + sector_size_ - 1) / sector_size_;
  std::map<std::uint32_t, std::uint8_t*> changed;
  for (std::uint32_t c = static_cast<std::uint32_t>(committed.chain.size()); c < sectors; ++c)
    changed.emplace(c, Buffer(sector_size_));
  for (const MiniWrite& w : mini_writes_) {
    const std::uint32_t c = w.mini / per_sector;
    auto [it, added] = changed.try_emplace(c, nullptr);
    if (added) {
      it->second = Buffer(sector_size_);
      if (HRESULT hr = ReadExtent(bytes_, image_, committed, std::uint64_t{c} * sector_size_, it->second, sector_size_);
          FAILED(hr))
        return hr;
    }
    std::memcpy(it->second + (w.mini % per_sector) * kMiniSectorSize, w.data, kMiniSectorSize);
  }
  std::vector<std::size_t> positions;
  for (const auto& [c, data] : changed)
    if (HRESULT hr = PlaceSector(data, c, &mini_chain_, &positions); FAILED(hr)) return hr;
  alloc_.Relink(committed.chain, mini_chain_, positions);
  return S_OK;
}

HRESULT ImageWriter::PlaceMiniFat() {
  if (mini_dropped_) {
    alloc_.FreeChain(image_.minifat_chain);
    return S_OK;
  }
  TableOverlay& minifat = alloc_.MiniFat();
  const std::size_t need = (std::size_t{alloc_.MiniCount()} + per_sector_ - 1) / per_sector_;
  for (std::size_t i = minifat_chain_.size(); i < need; ++i) minifat.Touch(static_cast<std::uint32_t>(i));
  std::vector<std::size_t> positions;
  for (const auto& [index, entries] : minifat.Changed()) {
    std::uint8_t* data = Buffer(sector_size_);
    PutTable(data, entries);
    if (HRESULT hr = PlaceSector(data, index, &minifat_chain_, &positions); FAILED(hr)) return hr;
  }
  alloc_.Relink(image_.minifat_chain, minifat_chain_, positions);
  return S_OK;
}

void ImageWriter::WriteEntry(const ElementNode& n, std::uint8_t* p) const {
  const bool root = n.sid == 0;
  const std::size_t chars = std::min<std::size_t>(n.name.size(), kMaxNameChars);
  for (std::size_t c = 0; c < chars; ++c) Put16(p + 2 * c, n.name[c]);
  Put16(p + 0x40, static_cast<std::uint16_t>((chars + 1) * 2));
  p[0x42] = root ? kTypeRoot : n.is_stream ? kTypeStream : kTypeStorage;
  p[0x43] = root ? kBlack : n.color;
  Put32(p + 0x44, root ? kNoStream : n.left);
  Put32(p + 0x48, root ? kNoStream : n.right);
  Put32(p + 0x4C, n.is_stream ? kNoStream : n.child);
  if (!n.is_stream) {
    Put32(p + 0x50, n.clsid.Data1);
    Put16(p + 0x54, n.clsid.Data2);
    Put16(p + 0x56, n.clsid.Data3);
    std::memcpy(p + 0x58, n.clsid.Data4, 8);
    Put32(p + 0x60, n.state_bits);
    if (!root) {
      Put64(p + 0x64, FileTimeToQuad(n.ctime));
      Put64(p + 0x6C, FileTimeToQuad(n.mtime));
    }
  }
  if (root) {
    Put32(p + 0x74, MiniStart());
    Put64(p + 0x78, MiniSize());
  } else if (n.is_stream) {
    auto it = placed_.find(&n);
    Put32(p + 0x74, FirstOf(it != placed_.end() ? it->second : n.committed));
    Put64(p + 0x78, n.size);
  }
}

HRESULT ImageWriter::KeepUnreachedEntries(std::uint32_t d, std::uint8_t* data, bool* kept) {
  const std::uint32_t per_sector = sector_size_ / kDirEntrySize;
  *kept = false;
  if (d >= image_.dir_chain.size()) return S_OK;
  bool all_known = true;
  for (std::uint32_t i = 0; i < per_sector && all_known; ++i) all_known = image_.directory.Known(d * per_sector + i);
  if (all_known) return S_OK;
  *kept = true;
  std::size_t got = 0;
  const std::uint64_t at = (std::uint64_t{image_.dir_chain[d]} + 1) * sector_size_;
  return bytes_.ReadAt(at, data, sector_size_, &got);
}

HRESULT ImageWriter::PlaceDirectory() {
  const std::uint32_t per_sector = sector_size_ / kDirEntrySize;
  const Directory& directory = image_.directory;
  std::set<std::uint32_t> sectors;
  for (std::uint32_t sid : directory.Changed()) sectors.insert(sid / per_sector);
  for (std::uint32_t sid : moved_entries_) sectors.insert(sid / per_sector);
  if (MiniStart() != FirstOf(image_.mini_stream) || MiniSize() != image_.mini_stream.size)
    sectors.insert(0);
  const std::size_t count = (directory.size() + per_sector - 1) / per_sector;
  for (std::size_t d = image_.dir_chain.size(); d < count; ++d) sectors.insert(static_cast<std::uint32_t>(d));

  std::vector<std::size_t> positions;
  for (std::uint32_t d : sectors) {
    std::uint8_t* data = Buffer(sector_size_);
    bool kept = false;
    if (HRESULT hr = KeepUnreachedEntries(d, data, &kept); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < per_sector; ++i) {
      const std::uint32_t sid = d * per_sector + i;
      if (kept && !directory.Known(sid)) continue;
      std::uint8_t* p = data + i * kDirEntrySize;
      std::memset(p, 0, kDirEntrySize);
      if (const ElementNode* node = directory.At(sid)) {
        WriteEntry(*node, p);
      } else {
        Put32(p + 0x44, kNoStream);
        Put32(p + 0x48, kNoStream);
        Put32(p + 0x4C, kNoStream);
      }
    }
    if (HRESULT hr = PlaceSector(data, d, &dir_chain_, &positions); FAILED(hr)) return hr;
  }
  alloc_.Relink(image_.dir_chain, dir_chain_, positions);
  return S_OK;
}

HRESULT ImageWriter::MoveFatSector(std::uint32_t f) {
  if (fat_spares_.size() < fat_at_.size()) fat_spares_.resize(fat_at_.size(), kFreeSect);
  std::uint32_t s = fat_spares_[f];
  if (s != kFreeSect) {
    spares_taken_.push_back(f);
  } else {
    if (HRESULT hr = alloc_.Allocate(&s, fat_at_[f]); FAILED(hr)) return hr;
    alloc_.SetNext(s, kFatSect);
  }
  // The place it leaves keeps its mark and becomes its spare.
  fat_spares_[f] = fat_at_[f];
  fat_at_[f] = s;
  return S_OK;
}

HRESULT ImageWriter::PlaceTables() {
  // Every FAT or DIFAT sector that changes moves to a new sector, which may
  // change the FAT again (a new place is marked, an old one freed); this
  // settles because each table sector moves at most once per commit.
  TableOverlay& fat = alloc_.Fat();
  const std::uint32_t per_difat = per_sector_ - 1;
  const std::uint32_t range_lock = image_.RangeLockSector();
  fat_at_ = image_.fat_sectors;
  fat_spares_ = image_.fat_spares;
  difat_at_ = image_.difat_sectors;
  std::set<std::uint32_t> moved_fat;
  std::vector<std::uint8_t> moved_difat(difat_at_.size(), 0), difat_changed(difat_at_.size(), 0);
  std::set<std::size_t> difat_marks;
  for (bool again = true; again;) {
    again = false;
    if (range_lock != kFreeSect && alloc_.End() > range_lock) alloc_.SetNext(range_lock, kEndOfChain);
    while (fat_at_.size() < (std::uint64_t{alloc_.End()} + per_sector_ - 1) / per_sector_) {
      fat.Touch(static_cast<std::uint32_t>(fat_at_.size()));
      fat_at_.push_back(kFreeSect);
    }
    for (auto it = fat.Changed().begin(); it != fat.Changed().end(); ++it) {
      const std::uint32_t f = it->first;
      if (moved_fat.count(f)) continue;
      if (f >= fat_at_.size()) {
        again = true;  // covered on the next round
        continue;
      }
      if (HRESULT hr = MoveFatSector(f); FAILED(hr)) return hr;
      moved_fat.insert(f);
      if (f >= kHeaderDifatEntries) difat_marks.insert((f - kHeaderDifatEntries) / per_difat);
      again = true;
    }
    const std::size_t need_difat =
        fat_at_.size() > kHeaderDifatEntries ? (fat_at_.size() - kHeaderDifatEntries + per_difat - 1) / per_difat : 0;
    while (difat_at_.size() < need_difat) {
      difat_at_.push_back(kFreeSect);
      moved_difat.push_back(0);
      difat_changed.push_back(1);
    }
    for (std::size_t d : difat_marks) difat_changed[d] = 1;
    difat_marks.clear();
    for (std::size_t d = difat_at_.size(); d-- > 0;) {
      if (!difat_changed[d] || moved_difat[d]) continue;
      std::uint32_t s;
      if (HRESULT hr = alloc_.Allocate(&s); FAILED(hr)) return hr;
      alloc_.SetNext(s, kDifSect);
      if (difat_at_[d] != kFreeSect) alloc_.Free(difat_at_[d]);
      difat_at_[d] = s;
      moved_difat[d] = 1;
      // The sector before names this one as the next.
      if (d > 0) difat_changed[d - 1] = 1;
      again = true;
    }
  }
  if (image_.header.major_version == 3 && (std::uint64_t{alloc_.End()} + 1) * sector_size_ > 0x7FFFFE00)
    return STG_E_DOCFILETOOLARGE;

  for (const auto& [f, entries] : fat.Changed()) {
    std::uint8_t* data = Buffer(sector_size_);
    PutTable(data, entries);
    writes_.push_back({fat_at_[f], data});
  }
  for (std::size_t d = 0; d < difat_at_.size(); ++d) {
    if (!moved_difat[d]) continue;
    std::uint8_t* data = Buffer(sector_size_);
    std::size_t f = kHeaderDifatEntries + d * per_difat;
    for (std::uint32_t i = 0; i < per_difat; ++i, ++f) Put32(data + 4 * i, f < fat_at_.size() ? fat_at_[f] : kFreeSect);
    Put32(data + sector_size_ - 4, d + 1 < difat_at_.size() ? difat_at_[d + 1] : kEndOfChain);
    writes_.push_back({difat_at_[d], data});
  }
  return S_OK;
}

void ImageWriter::WriteHeader() {
  header_ = image_.header;
  header_.difat.fill(kFreeSect);
  for (std::size_t k = 0; k < fat_at_.size() && k < kHeaderDifatEntries; ++k) header_.difat[k] = fat_at_[k];
  header_.num_fat_sectors = static_cast<std::uint32_t>(fat_at_.size());
  header_.first_difat_sector = difat_at_.empty() ? kEndOfChain : difat_at_[0];
  header_.num_difat_sectors = static_cast<std::uint32_t>(difat_at_.size());
  header_.first_dir_sector = dir_chain_[0];
  header_.num_dir_sectors = static_cast<std::uint32_t>(dir_chain_.size());
  header_.first_minifat_sector = mini_dropped_ || minifat_chain_.empty() ? kEndOfChain : minifat_chain_[0];
  header_.num_minifat_sectors = mini_dropped_ ? 0 : static_cast<std::uint32_t>(minifat_chain_.size());
  header_.transaction_signature = image_.header.transaction_signature + 1;
  header_.Serialize(header_bytes_);
}

HRESULT ImageWriter::WriteAll() {
  std::sort(writes_.begin(), writes_.end(),
            [](const SectorWrite& a, const SectorWrite& b) { return a.sector < b.sector; });
  constexpr std::size_t kRunSectorsMax = 256;
  std::vector<std::uint8_t> run;
  for (std::size_t i = 0; i < writes_.size();) {
    std::size_t j = i + 1;
    while (j < writes_.size() && j - i < kRunSectorsMax && writes_[j].sector == writes_[j - 1].sector + 1) ++j;
    const std::uint64_t at = (static_cast<std::uint64_t>(writes_[i].sector) + 1) * sector_size_;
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
  HRESULT hr = bytes_.WriteAt(0, header_bytes_, kHeaderSize);
  if (SUCCEEDED(hr)) hr = bytes_.Flush();
  // The header may have reached the disk even so: nothing this commit wrote
  // may be overwritten before another commit lands.
  if (FAILED(hr)) Pin();
  return hr;
}

void ImageWriter::Pin() {
  alloc_.Pin(image_);
  // A spare this commit wrote may now hold the FAT on disk: it is no spare
  // until another commit lands, and then it is free.
  for (std::uint32_t f : spares_taken_) {
    image_.pinned.push_back(image_.fat_spares[f]);
    image_.fat_spares[f] = kFreeSect;
  }
}

void ImageWriter::Apply() {
  image_.header = header_;
  std::memcpy(image_.header_bytes, header_bytes_, kHeaderSize);
  alloc_.Apply(image_, fat_at_.size(), header_.num_minifat_sectors, mini_dropped_);
  image_.fat_sectors = std::move(fat_at_);
  image_.fat_spares = std::move(fat_spares_);
  image_.difat_sectors = std::move(difat_at_);
  dir_chain_.ApplyTo(image_.dir_chain);
  image_.dir_sector_bytes.clear();
  // Elements let go of and reached again claim the sectors where this
  // commit put them, which may lie past the file's end when it was read;
  // sectors past the new end hold nothing.
  image_.claimed.resize(image_.SectorEnd(), 0);
  if (mini_dropped_) {
    image_.minifat_chain.clear();
    image_.mini_stream = Extent{};
  } else {
    minifat_chain_.ApplyTo(image_.minifat_chain);
    mini_chain_.ApplyTo(image_.mini_stream.chain);
    image_.mini_stream.size = mini_size_;
  }
  image_.mini_claimed.resize(image_.MiniSectorCount(), false);
  for (const auto& node : image_.pending.streams) {
    node->queued = false;
    if (node->reverted) continue;
    auto it = placed_.find(node.get());
    node->committed = std::move(it->second);
    node->pages.clear();
  }
  image_.pending = PendingChanges{};
  image_.directory.ClearChanged();

  // A tail that came free is given back to the file system; a failure here
  // only leaves the file longer than it need be. A short one is kept: the
  // next commit would grow the file into it again.
  const std::uint64_t end = (std::uint64_t{image_.SectorEnd()} + 1) * sector_size_;
  std::uint64_t size = 0;
  if (SUCCEEDED(bytes_.GetSize(&size)) && size > end + kKeptTailSectors * std::uint64_t{sector_size_})
    bytes_.SetSize(end);
}

}  // namespace

HRESULT CommitImage(ByteArray& bytes, Image& image) {
  try {
    ImageWriter writer(bytes, image);
    return writer.Commit();
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace kelo::stg
