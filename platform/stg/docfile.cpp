#include "platform/stg/docfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/make_unique_nothrow.h"
#include "platform/stg/image_writer.h"
#include "platform/stg/storage.h"
#include "platform/stg/stream_pages.h"
#include "platform/stg/tree_reader.h"
#include "platform/sys/clock.h"

namespace kelo::stg {
namespace {

// A direct-mode file writes its changes once this much is held in memory.
constexpr std::uint64_t kDirectFlushBytes = 64ull << 20;
// A storage's children are pruned once more of them are in memory than
// this, and than twice those its last pruning kept, so that the work of
// pruning stays a small share of the work that reached them, and so that
// what one look-up in a long list reaches (the way down its tree and the
// siblings beside it) is read again only after many.
constexpr std::size_t kPruneFloor = 256;
// Directory sectors kept read between commits, as bytes.
constexpr std::size_t kHeldDirectoryBytes = 256u << 10;

void MarkReverted(ElementNode& node) {
  std::vector<ElementNode*> stack{&node};
  while (!stack.empty()) {
    ElementNode* n = stack.back();
    stack.pop_back();
    n->reverted = true;
    // Its parent may go before an object that still holds it.
    n->parent = nullptr;
    for (auto& [name, child] : n->children) stack.push_back(child.get());
  }
}

// The committed extents of a destroyed element's streams, which the next
// commit frees.
void Release(ElementNode& node, PendingChanges& pending) {
  std::vector<ElementNode*> stack{&node};
  while (!stack.empty()) {
    ElementNode* n = stack.back();
    stack.pop_back();
    if (n->is_stream && !n->committed.chain.empty()) pending.released.push_back(n->committed);
    for (auto& [name, child] : n->children) stack.push_back(child.get());
  }
}

// Carries the state of a newly read tree into the nodes that objects hold,
// so that open objects stay valid over elements that still exist. Only what
// the old tree reached is looked up in the new one.
HRESULT Merge(TreeReader& reader, ElementNode& old, ElementNode& fresh) {
  old.clsid = fresh.clsid;
  old.state_bits = fresh.state_bits;
  old.ctime = fresh.ctime;
  old.mtime = fresh.mtime;
  old.size = fresh.size;
  old.committed = std::move(fresh.committed);
  old.pages.clear();
  old.queued = false;
  old.sid = fresh.sid;
  old.left = fresh.left;
  old.right = fresh.right;
  old.child = fresh.child;
  old.color = fresh.color;
  // The new tree keeps its nodes until the merge is done: the reader's
  // directory points at them.
  ElementNode::Children children;
  for (auto& [name, kept] : old.children) {
    std::shared_ptr<ElementNode> now;
    if (HRESULT hr = reader.Find(fresh, name, &now); FAILED(hr)) return hr;
    if (!now || now->is_stream != kept->is_stream) {
      MarkReverted(*kept);
      continue;
    }
    kept->name = now->name;
    if (HRESULT hr = Merge(reader, *kept, *now); FAILED(hr)) return hr;
    children.emplace(kept->name, kept);
  }
  for (auto& [name, child] : fresh.children) {
    if (children.count(name)) continue;
    child->parent = &old;
    children.emplace(name, child);
  }
  old.children = std::move(children);
  old.children_complete = fresh.children_complete;
  return S_OK;
}

}  // namespace

DocFile::Access::Access(DocFile& file) : file_(file) {
  file.mutex_.lock();
  if (file.depth_++ == 0 && file.bytes_->OthersMayWrite()) {
    status_ = file.bytes_->LockForReading(true);
    if (SUCCEEDED(status_)) status_ = file.CatchUp();
  }
}

DocFile::Access::~Access() {
  if (--file_.depth_ == 0) {
    file_.TrimDirectoryBytes();
    if (file_.bytes_->OthersMayWrite()) file_.bytes_->LockForReading(false);
  }
  file_.mutex_.unlock();
}

HRESULT DocFile::Create(std::unique_ptr<ByteArray> bytes, DWORD mode, std::uint32_t sector_size,
                        std::shared_ptr<DocFile>* out) {
  std::shared_ptr<DocFile> file = kelo::MakeUniqueNoThrow<DocFile>(kelo::PassKey<DocFile>(), std::move(bytes), mode);
  if (!file) return STG_E_INSUFFICIENTMEMORY;
  kelo::RecursiveMutexLock hold(file->mutex_);
  Image& image = file->image_;
  image.header.major_version = sector_size == 4096 ? 4 : 3;
  image.header.sector_shift = sector_size == 4096 ? 12 : 9;
  image.root = std::make_shared<ElementNode>();
  image.root->name = u"Root Entry";
  image.directory.Start(*image.root, image.SectorSize() / cfb::kDirEntrySize);
  if (HRESULT hr = file->bytes_->SetSize(0); FAILED(hr)) return hr;
  if (HRESULT hr = CommitImage(*file->bytes_, image); FAILED(hr)) return hr;
  *out = std::move(file);
  return S_OK;
}

HRESULT DocFile::Open(std::unique_ptr<ByteArray> bytes, DWORD mode, std::shared_ptr<DocFile>* out) {
  std::shared_ptr<DocFile> file = kelo::MakeUniqueNoThrow<DocFile>(kelo::PassKey<DocFile>(), std::move(bytes), mode);
  if (!file) return STG_E_INSUFFICIENTMEMORY;
  kelo::RecursiveMutexLock hold(file->mutex_);
  if (HRESULT hr = LoadImage(*file->bytes_, &file->image_); FAILED(hr)) return hr;
  *out = std::move(file);
  return S_OK;
}

DocFile::~DocFile() {
  if (!Transacted() && CanWrite() && changed_) Commit(STGC_DEFAULT);
}

HRESULT DocFile::CatchUp() {
  if (changed_) return S_OK;  // a tree with changes keeps its own view
  std::uint8_t header[cfb::kHeaderSize];
  std::size_t got = 0;
  if (HRESULT hr = bytes_->ReadAt(0, header, sizeof header, &got); FAILED(hr)) return hr;
  if (got == sizeof header && std::memcmp(header, image_.header_bytes, sizeof header) == 0) return S_OK;
  return Reload();
}

HRESULT DocFile::Reload() {
  Image fresh;
  if (HRESULT hr = LoadImage(*bytes_, &fresh); FAILED(hr)) return hr;
  TreeReader reader(*bytes_, fresh);
  if (HRESULT hr = Merge(reader, *image_.root, *fresh.root); FAILED(hr)) return hr;
  fresh.root = image_.root;
  // What was queued belongs to the tree being dropped.
  for (const auto& node : image_.pending.streams) node->queued = false;
  image_ = std::move(fresh);
  const std::uint32_t per_sector = image_.SectorSize() / cfb::kDirEntrySize;
  image_.directory.Adopt(*image_.root, image_.dir_chain.size() * per_sector, per_sector);
  changed_ = false;
  memory_ = 0;
  return S_OK;
}

HRESULT DocFile::Find(ElementNode* parent, std::u16string_view name, std::shared_ptr<ElementNode>* out) {
  return TreeReader(*bytes_, image_).Find(*parent, name, out);
}

HRESULT DocFile::LoadChildren(ElementNode& node) { return TreeReader(*bytes_, image_).LoadChildren(node); }

HRESULT DocFile::CreateElement(ElementNode* parent, const std::u16string& name, bool stream,
                               bool replace, std::shared_ptr<ElementNode>* out) {
  if (parent->reverted) return STG_E_REVERTED;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  std::shared_ptr<ElementNode> existing;
  if (HRESULT hr = Find(parent, name, &existing); FAILED(hr)) return hr;
  if (existing) {
    if (!replace) return STG_E_FILEALREADYEXISTS;
    if (existing->opens > 0) return STG_E_ACCESSDENIED;
    if (HRESULT hr = DestroyElement(parent, name); FAILED(hr)) return hr;
  }
  // The entries the insertion may touch are in memory before it starts.
  if (HRESULT hr = TreeReader(*bytes_, image_).LoadPath(*parent, name); FAILED(hr)) return hr;
  // A sibling of that name the lookup missed stands where the stored order
  // says it cannot: the tree is damaged, and a second element of the name
  // would leave the directory pointing at one no tree holds.
  if (parent->children.count(name)) return STG_E_DOCFILECORRUPT;
  auto node = std::make_shared<ElementNode>();
  node->name = name;
  node->is_stream = stream;
  node->parent = parent;
  if (!stream) {
    GetSystemTimeAsFileTime(&node->ctime);
    node->mtime = node->ctime;
  }
  image_.directory.Link(*parent, *node);
  parent->children.emplace(name, node);
  changed_ = true;
  *out = std::move(node);
  return S_OK;
}

HRESULT DocFile::DestroyElement(ElementNode* parent, std::u16string_view name) {
  if (parent->reverted) return STG_E_REVERTED;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  // Taking an element out may lay its siblings' tree out anew, and frees
  // everything below it: all of them are read first.
  TreeReader reader(*bytes_, image_);
  if (HRESULT hr = reader.LoadChildren(*parent); FAILED(hr)) return hr;
  auto it = parent->children.find(name);
  if (it == parent->children.end()) return STG_E_FILENOTFOUND;
  std::shared_ptr<ElementNode> node = it->second;
  if (HRESULT hr = reader.LoadSubtree(*node); FAILED(hr)) return hr;
  image_.directory.Unlink(*parent, *node);
  parent->children.erase(it);
  Release(*node, image_.pending);
  image_.directory.Free(*node);
  MarkReverted(*node);
  changed_ = true;
  return S_OK;
}

HRESULT DocFile::RenameElement(ElementNode* parent, std::u16string_view from, const std::u16string& to) {
  if (parent->reverted) return STG_E_REVERTED;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  if (HRESULT hr = LoadChildren(*parent); FAILED(hr)) return hr;
  auto it = parent->children.find(from);
  if (it == parent->children.end()) return STG_E_FILENOTFOUND;
  auto clash = parent->children.find(to);
  if (clash != parent->children.end() && clash != it) return STG_E_ACCESSDENIED;
  std::shared_ptr<ElementNode> node = it->second;
  image_.directory.Unlink(*parent, *node);
  parent->children.erase(it);
  node->name = to;
  image_.directory.Link(*parent, *node);
  parent->children.emplace(to, node);
  changed_ = true;
  return S_OK;
}

HRESULT DocFile::OpenElement(ElementNode& node, bool exclusive) {
  if (node.reverted) return STG_E_REVERTED;
  if (node.opened_exclusive || (exclusive && node.opens > 0)) return STG_E_ACCESSDENIED;
  ++node.opens;
  node.opened_exclusive = node.opened_exclusive || exclusive;
  return S_OK;
}

void DocFile::CloseElement(std::shared_ptr<ElementNode> node) {
  if (node->opens > 0 && --node->opens == 0) node->opened_exclusive = false;
  if (node->opens > 0 || node->reverted || !MayForget()) return;
  // What lies below an element that nothing has open goes at once; the
  // element itself goes with its siblings once they are many, so that one
  // opened again soon after (a property set read and written through
  // objects made for each use) is found without a look-up in the file.
  Prune(*node);
  ElementNode* parent = node->parent;
  node.reset();
  if (parent && parent->children.size() > std::max(kPruneFloor, 2 * parent->kept_children)) Prune(*parent);
}

bool DocFile::MayForget() const { return !CanWrite() || !bytes_->OthersMayWrite(); }

bool DocFile::AsCommitted(const ElementNode& node, long holders) const {
  std::vector<std::pair<const ElementNode*, long>> pending{{&node, holders}};
  while (!pending.empty()) {
    const auto [n, held] = pending.back();
    pending.pop_back();
    // An element without a committed entry, or whose entry or bytes
    // changed, exists only in memory.
    if (n->weak_from_this().use_count() != held || n->opens > 0 || n->queued || !n->pages.empty() ||
        n->sid == cfb::kNoStream || image_.directory.IsChanged(n->sid))
      return false;
    for (const auto& [name, child] : n->children) pending.emplace_back(child.get(), 1);
  }
  return true;
}

void DocFile::Forget(ElementNode& parent, ElementNode::Children::iterator at) {
  // Reached again, its streams claim their sectors again (tree_reader.h).
  ReleaseClaims(image_, *at->second);
  image_.directory.Forget(*at->second);
  parent.children.erase(at);
  parent.children_complete = false;
}

void DocFile::Prune(ElementNode& parent) {
  for (auto at = parent.children.begin(); at != parent.children.end();) {
    auto next = std::next(at);
    if (AsCommitted(*at->second, 1)) Forget(parent, at);
    at = next;
  }
  parent.kept_children = parent.children.size();
}

void DocFile::TrimDirectoryBytes() {
  if (image_.dir_sector_bytes.size() * image_.SectorSize() > kHeldDirectoryBytes && MayForget())
    image_.dir_sector_bytes.clear();
}

HRESULT DocFile::CheckSize(std::uint64_t size) const {
  // Version 3 files stay below 2 GB, and nothing may claim more sectors than
  // sector numbers can count.
  std::uint64_t limit = image_.header.major_version == 3 ? 0x7FFFFE00ull
                                                         : std::uint64_t{cfb::kMaxRegSect} * 4096;
  return size > limit ? STG_E_MEDIUMFULL : S_OK;
}

bool DocFile::CannotChange() const {
  const DWORD share = mode_ & 0x70;
  return !CanWrite() && (share == STGM_SHARE_DENY_WRITE || share == STGM_SHARE_EXCLUSIVE);
}

HRESULT DocFile::ReadStream(ElementNode& node, std::uint64_t offset, void* out, ULONG cb, ULONG* read) {
  *read = 0;
  if (node.reverted) return STG_E_REVERTED;
  if (offset >= node.size || cb == 0) return S_OK;
  std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(cb, node.size - offset));
  if (node.committed.mini && image_.mini_stream_bytes.empty() && CannotChange())
    if (HRESULT hr = LoadMiniStream(*bytes_, &image_); FAILED(hr)) return hr;
  HRESULT hr = ReadStreamBytes(*bytes_, image_, node, offset, static_cast<std::uint8_t*>(out), n);
  if (SUCCEEDED(hr)) *read = static_cast<ULONG>(n);
  return hr;
}

HRESULT DocFile::VisitStream(ElementNode& node, std::uint64_t offset, std::uint64_t count,
                             const StreamBytesVisitor& visit) {
  if (node.reverted) return STG_E_REVERTED;
  if (offset >= node.size || count == 0) return S_OK;
  if (node.committed.mini && image_.mini_stream_bytes.empty() && CannotChange())
    if (HRESULT hr = LoadMiniStream(*bytes_, &image_); FAILED(hr)) return hr;
  return VisitStreamBytes(*bytes_, image_, node, offset, std::min(count, node.size - offset), visit);
}

HRESULT DocFile::WriteStream(ElementNode& node, std::uint64_t offset, const void* data, ULONG cb) {
  if (node.reverted) return STG_E_REVERTED;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  if (cb == 0) return S_OK;
  if (HRESULT hr = CheckSize(offset + cb); FAILED(hr)) return hr;
  Queue(node);
  HRESULT hr = WriteStreamBytes(*bytes_, image_, node, offset, static_cast<const std::uint8_t*>(data),
                                cb, &memory_);
  if (SUCCEEDED(hr) && !Transacted() && memory_ > kDirectFlushBytes) hr = Commit(STGC_DEFAULT);
  return hr;
}

HRESULT DocFile::SetStreamSize(ElementNode& node, std::uint64_t size) {
  if (node.reverted) return STG_E_REVERTED;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  if (size == node.size) return S_OK;
  if (HRESULT hr = CheckSize(size); FAILED(hr)) return hr;
  Queue(node);
  return ResizeStream(*bytes_, image_, node, size, &memory_);
}

void DocFile::Queue(ElementNode& node) {
  changed_ = true;
  if (node.queued) return;
  image_.pending.streams.push_back(node.shared_from_this());
  node.queued = true;
}

void DocFile::Touch(ElementNode& node) {
  changed_ = true;
  image_.directory.MarkChanged(node.sid);
}

HRESULT DocFile::Commit(DWORD) {
  if (!changed_ || !CanWrite()) return S_OK;
  if (HRESULT hr = bytes_->LockForCommit(true); FAILED(hr)) return hr;
  HRESULT hr = S_OK;
  if (bytes_->OthersMayWrite()) {
    // Another root committed since this one read the file: writing over its
    // commit could reuse sectors that this tree still reads.
    std::uint8_t header[cfb::kHeaderSize];
    std::size_t got = 0;
    hr = bytes_->ReadAt(0, header, sizeof header, &got);
    if (SUCCEEDED(hr) && (got != sizeof header || std::memcmp(header, image_.header_bytes, sizeof header) != 0))
      hr = STG_E_NOTCURRENT;
  }
  // Only a commit uses the free-space index, and a file open to read never
  // commits.
  if (SUCCEEDED(hr)) hr = IndexFreeSpace(*bytes_, image_);
  if (SUCCEEDED(hr)) hr = CommitImage(*bytes_, image_);
  bytes_->LockForCommit(false);
  if (SUCCEEDED(hr)) {
    changed_ = false;
    memory_ = 0;
  }
  return hr;
}

HRESULT DocFile::Revert() {
  if (!Transacted() || !changed_) return S_OK;
  return Reload();
}

}  // namespace kelo::stg
