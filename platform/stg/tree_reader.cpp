/*
 * Turns directory entries of a compound file into ElementNode objects on demand and records in the
 * shared Image which ids and sectors they hold. Find, LoadChildren and LoadPath differ in how they
 * walk the sibling links, but all get their elements through Reach, which calls ReadEntry for the
 * bytes and MakeStream for a stream's chain. Reach answers known elements from memory, so
 * overlapping walks read nothing twice, and each walk therefore needs its own check for loops.
 * ReleaseClaims undoes the sector claims and has to run while the nodes still exist.
 */
#include "platform/stg/tree_reader.h"

#include <cstring>
#include <unordered_set>
#include <vector>

namespace kelo::stg {
namespace {

using namespace cfb;

// Deeper nesting than any real document has is taken as damage, which keeps
// every walk over the tree within a bounded stack.
constexpr int kMaxDepth = 512;

bool IsAscii(std::u16string_view name) {
  for (char16_t c : name)
    if (c >= 0x80) return false;
  return true;
}

// Storages above node, the root's children being at depth 0.
int DepthBelowRoot(const ElementNode& node) {
  // The count stops at 513, one past kMaxDepth, which is all Reach needs to refuse a parent.
  int depth = 0;
  for (const ElementNode* n = node.parent; n && depth <= kMaxDepth; n = n->parent) ++depth;
  return depth;
}

// Decodes one entry without judging its type or links. An unused entry passes with an empty name,
// and so does a used one whose stated length is 2; Reach is where empty names are refused.
HRESULT ParseEntry(const std::uint8_t* p, bool version3, RawEntry* e) {
  e->type = p[0x42];
  e->color = p[0x43] == kRed ? kRed : kBlack;
  e->name.clear();
  if (e->type != kTypeUnused) {
    // The length is in bytes and includes the closing zero, so 10 allows at most 4 characters. The
    // cap of 64 keeps the reads below inside the name field, which ends at 0x40.
    const std::uint16_t name_bytes = Get16(p + 0x40);
    if (name_bytes < 2 || name_bytes > 64 || name_bytes % 2) return STG_E_DOCFILECORRUPT;
    // The name ends at its first zero unit, if one comes before its stated
    // length; it is sized once.
    int length = 0;
    while (length < name_bytes / 2 - 1 && Get16(p + 2 * length) != 0) ++length;
    e->name.resize(length);
    for (int c = 0; c < length; ++c) e->name[c] = static_cast<char16_t>(Get16(p + 2 * c));
  }
  e->left = Get32(p + 0x44);
  e->right = Get32(p + 0x48);
  e->child = Get32(p + 0x4C);
  e->clsid.Data1 = Get32(p + 0x50);
  e->clsid.Data2 = Get16(p + 0x54);
  e->clsid.Data3 = Get16(p + 0x56);
  std::memcpy(e->clsid.Data4, p + 0x58, 8);
  e->state_bits = Get32(p + 0x60);
  e->ctime = QuadToFileTime(Get64(p + 0x64));
  e->mtime = QuadToFileTime(Get64(p + 0x6C));
  e->start = Get32(p + 0x74);
  e->size = Get64(p + 0x78);
  // Version 3 files of older writers leave the high half unset.
  if (version3) e->size &= 0xFFFFFFFFu;
  return S_OK;
}

}  // namespace

HRESULT FollowChain(const Image& image, std::uint32_t sector_count, std::uint32_t start, const std::uint64_t* want,
                    std::vector<std::uint32_t>* out) {
  out->clear();
  std::uint32_t s = start;
  while (want ? out->size() < *want : s != kEndOfChain) {
    // The end mark is itself out of range as a sector number, so a chain shorter than want fails
    // here too. With want set, the link after the last sector is not judged.
    if (s >= sector_count || s >= image.fat.size() || out->size() >= sector_count) return STG_E_DOCFILECORRUPT;
    out->push_back(s);
    s = image.fat[s];
  }
  return S_OK;
}

namespace {

// Whether the table entry of a sector or mini sector that a reached chain
// holds reads free; the entries of a reached chain's mini sectors were read
// when it was reached.
bool EntryReadsFree(const Image& image, bool mini, std::uint32_t s) {
  if (!mini) return s >= image.fat.size() || image.fat[s] == kFreeSect;
  if (image.minifat_read) return s >= image.minifat.size() || image.minifat[s] == kFreeSect;
  // With 512-byte sectors a table sector holds 128 entries, so mini sector 300 is slot 44 of table
  // sector 2.
  const std::uint32_t per_sector = image.SectorSize() / 4;
  auto reached = image.minifat_sectors_reached.find(s / per_sector);
  return reached == image.minifat_sectors_reached.end() || reached->second[s % per_sector] == kFreeSect;
}

}  // namespace

void ReleaseClaims(Image& image, const ElementNode& node) {
  std::vector<const ElementNode*> pending{&node};
  while (!pending.empty()) {
    const ElementNode* n = pending.back();
    pending.pop_back();
    for (auto& [name, child] : n->children) pending.push_back(child.get());
    if (!n->is_stream) continue;
    // Sector and mini sector numbers overlap, so this flag decides which released set and which
    // claim table a number belongs to.
    const bool mini = n->committed.mini;
    for (std::uint32_t s : n->committed.chain) {
      // Until the free space is indexed, the claim is what keeps a commit
      // from taking a sector whose entry reads free.
      if (!image.free_space_indexed && EntryReadsFree(image, mini, s))
        (mini ? image.released_free_mini_sectors : image.released_free_sectors).insert(s);
      if (mini && s < image.mini_claimed.size()) image.mini_claimed[s] = false;
      if (!mini && s < image.claimed.size()) image.claimed[s] = 0;
    }
  }
}

HRESULT TreeReader::ReadEntry(std::uint32_t sid, RawEntry* out) {
  const std::uint32_t sector_size = image_.SectorSize();
  const std::uint32_t per_sector = sector_size / kDirEntrySize;
  // With 512-byte sectors and 128-byte entries, sid 10 is slot 2 of the directory chain's sector
  // 2.
  const std::size_t d = sid / per_sector;
  if (d >= image_.dir_chain.size()) return STG_E_DOCFILECORRUPT;
  std::unique_ptr<std::uint8_t[]>& cached = image_.dir_sector_bytes[d];
  if (!cached) {
    auto bytes = std::make_unique<std::uint8_t[]>(sector_size);
    std::size_t got = 0;
    // The header takes the place of one sector, so sector 5 of 512 bytes starts at 3072.
    const std::uint64_t at = (std::uint64_t{image_.dir_chain[d]} + 1) * sector_size;
    if (HRESULT hr = bytes_.ReadAt(at, bytes.get(), sector_size, &got); FAILED(hr)) return hr;
    // A directory sector cut off by the end of the file reads as zeros from there on.
    if (got < sector_size) std::memset(bytes.get() + got, 0, sector_size - got);
    cached = std::move(bytes);
  }
  const std::uint8_t* sector = cached.get();
  Directory& directory = image_.directory;
  // Scanning is tracked apart from the cached bytes, so a sector already in memory still gets its
  // free ids noted, and only once.
  if (!directory.Scanned(d)) {
    directory.MarkScanned(d);
    for (std::uint32_t i = 0; i < per_sector; ++i)
      if (sector[i * kDirEntrySize + 0x42] == kTypeUnused)
        directory.NoteFree(static_cast<std::uint32_t>(d * per_sector + i));
  }
  return ParseEntry(sector + (sid % per_sector) * kDirEntrySize, image_.header.major_version == 3, out);
}

HRESULT TreeReader::ClaimChain(const std::vector<std::uint32_t>& chain) {
  for (std::uint32_t s : chain) {
    // Catches a sector held elsewhere as well as one met twice in this chain: links 7 to 8 and
    // back to 7 with four sectors wanted give 7, 8, 7, 8, and the second 7 is refused.
    if (s >= image_.claimed.size() || image_.claimed[s]) return STG_E_DOCFILECORRUPT;
    image_.claimed[s] = 1;
    // A last sector whose FAT entry reads free is this chain's all the same.
    if (image_.free_sectors.erase(s) && s < image_.used.size()) image_.used[s] = 1;
  }
  return S_OK;
}

// Sets the size and finds the chain, claiming what it takes. An empty stream keeps an empty chain,
// and its start field is not looked at.
HRESULT TreeReader::MakeStream(const RawEntry& e, ElementNode* node) {
  node->size = e.size;
  node->committed.size = e.size;
  if (e.size == 0) return S_OK;
  const auto sector_count = static_cast<std::uint32_t>(image_.claimed.size());
  if (e.size >= kMiniStreamCutoff) {
    // A stream of 5000 bytes in 512-byte sectors wants 10. Asking for more sectors than the file
    // has is refused before the chain is walked.
    const std::uint64_t want = UnitsFor(e.size, image_.SectorSize());
    if (want > sector_count) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = FollowChain(image_, sector_count, e.start, &want, &node->committed.chain); FAILED(hr))
      return hr;
    return ClaimChain(node->committed.chain);
  }
  node->committed.mini = true;
  const std::uint64_t mini_sectors = image_.mini_claimed.size();
  const std::uint64_t want = UnitsFor(e.size, kMiniSectorSize);
  std::uint32_t s = e.start;
  // Claims as it goes, so a looping chain runs into its own claim. The entry of the last mini
  // sector is read although its link is not followed; EntryReadsFree relies on the entries of a
  // reached chain having been read.
  for (std::uint64_t i = 0; i < want; ++i) {
    if (s >= mini_sectors || image_.mini_claimed[s]) return STG_E_DOCFILECORRUPT;
    std::uint32_t next;
    if (HRESULT hr = MiniFatEntry(bytes_, image_, s, &next); FAILED(hr)) return hr;
    image_.mini_claimed[s] = true;
    image_.free_mini_sectors.erase(s);
    node->committed.chain.push_back(s);
    s = next;
  }
  return S_OK;
}

HRESULT TreeReader::Reach(ElementNode& parent, std::uint32_t sid, ElementNode** out) {
  if (ElementNode* known = image_.directory.At(sid)) {
    // Each element is in one place of one tree.
    if (known->parent != &parent) return STG_E_DOCFILECORRUPT;
    *out = known;
    return S_OK;
  }
  // The sid has no element here, so one the directory nevertheless knows cannot become a child.
  if (image_.directory.Known(sid) || DepthBelowRoot(parent) > kMaxDepth) return STG_E_DOCFILECORRUPT;
  RawEntry e;
  if (HRESULT hr = ReadEntry(sid, &e); FAILED(hr)) return hr;
  if ((e.type != kTypeStorage && e.type != kTypeStream) || e.name.empty()) return STG_E_DOCFILECORRUPT;
  // The node joins the tree only once it is complete: a failure in MakeStream or a name already
  // taken drops it before the directory points to it. The parent's map owns it, and the directory
  // is told last.
  auto node = std::make_shared<ElementNode>();
  node->name = std::move(e.name);
  node->parent = &parent;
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
    // A storage without a child link has nothing to read, so later lookups in it end at once.
    node->children_complete = e.child == kNoStream;
  }
  auto [it, added] = parent.children.emplace(node->name, node);
  if (!added) return STG_E_DOCFILECORRUPT;
  image_.directory.Place(*node);
  *out = node.get();
  return S_OK;
}

HRESULT TreeReader::Find(ElementNode& parent, std::u16string_view name, std::shared_ptr<ElementNode>* out) {
  out->reset();
  if (auto it = parent.children.find(name); it != parent.children.end()) {
    *out = it->second;
    return S_OK;
  }
  if (parent.children_complete) return S_OK;
  bool ordered_alike = IsAscii(name);
  std::size_t steps = 0;
  for (std::uint32_t x = parent.child; x != kNoStream;) {
    // Reach accepts a known sibling again, so a loop of left and right links is noticed only by
    // this count.
    if (TooLong(++steps)) return STG_E_DOCFILECORRUPT;
    ElementNode* n = nullptr;
    if (HRESULT hr = Reach(parent, x, &n); FAILED(hr)) return hr;
    const int order = CompareElementNames(name, n->name);
    if (order == 0) {
      *out = n->shared_from_this();
      return S_OK;
    }
    // One name outside ASCII on the path is enough to distrust a miss, since the file may have
    // been ordered by another case table and the walk may have turned the wrong way.
    ordered_alike = ordered_alike && IsAscii(n->name);
    x = order < 0 ? n->left : n->right;
  }
  if (ordered_alike) return S_OK;
  if (HRESULT hr = LoadChildren(parent); FAILED(hr)) return hr;
  if (auto it = parent.children.find(name); it != parent.children.end()) *out = it->second;
  return S_OK;
}

// Walks the sibling tree with its own stack, ignoring name order. After a failure the elements
// reached so far stay in memory and children_complete stays false, so a later call walks again
// from the top.
HRESULT TreeReader::LoadChildren(ElementNode& parent) {
  if (parent.children_complete) return S_OK;
  std::unordered_set<std::uint32_t> seen;
  std::vector<std::uint32_t> pending;
  if (parent.child != kNoStream) pending.push_back(parent.child);
  while (!pending.empty()) {
    const std::uint32_t sid = pending.back();
    pending.pop_back();
    // An sid linked from two places is refused here, because Reach would simply return the known
    // element.
    if (!seen.insert(sid).second || TooLong(seen.size())) return STG_E_DOCFILECORRUPT;
    ElementNode* n = nullptr;
    if (HRESULT hr = Reach(parent, sid, &n); FAILED(hr)) return hr;
    if (n->left != kNoStream) pending.push_back(n->left);
    if (n->right != kNoStream) pending.push_back(n->right);
  }
  parent.children_complete = true;
  return S_OK;
}

HRESULT TreeReader::LoadSubtree(ElementNode& node) {
  // Streams have no children and are skipped; each storage is loaded in full before its children
  // are queued.
  std::vector<ElementNode*> pending{&node};
  while (!pending.empty()) {
    ElementNode* n = pending.back();
    pending.pop_back();
    if (n->is_stream) continue;
    if (HRESULT hr = LoadChildren(*n); FAILED(hr)) return hr;
    for (auto& [name, child] : n->children) pending.push_back(child.get());
  }
  return S_OK;
}

// Hands back no element: the result is what Reach adds to parent's children. children_complete
// stays false, since subtrees beside the path are not read.
HRESULT TreeReader::LoadPath(ElementNode& parent, std::u16string_view name) {
  if (parent.children_complete) return S_OK;
  std::size_t steps = 0;
  ElementNode* n = nullptr;
  for (std::uint32_t x = parent.child; x != kNoStream;) {
    if (TooLong(++steps)) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = Reach(parent, x, &n); FAILED(hr)) return hr;
    // Red-black insertion may recolour or rotate around the siblings of the path, so both children
    // are brought in, not just the one the walk takes next.
    ElementNode* below = nullptr;
    for (std::uint32_t c : {n->left, n->right})
      if (c != kNoStream)
        if (HRESULT hr = Reach(parent, c, &below); FAILED(hr)) return hr;
    x = CompareElementNames(name, n->name) < 0 ? n->left : n->right;
  }
  return S_OK;
}

}  // namespace kelo::stg
