// One open compound file: its bytes, its committed image and the element tree
// in memory with the changes since the last commit. Every storage, stream and
// enumerator object over the file shares it and works on it only inside
// Enter(), which holds the file's one lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/mutex.h"
#include "platform/base/pass_key.h"
#include "platform/stg/byte_array.h"
#include "platform/stg/image.h"
#include "platform/stg/stream_pages.h"

namespace kelo::stg {

class DocFile {
 public:
  // Makes an empty compound file on the bytes (version 4 with 4096-byte
  // sectors, otherwise version 3 with 512-byte sectors) and writes it.
  static HRESULT Create(std::unique_ptr<ByteArray> bytes, DWORD mode, std::uint32_t sector_size,
                        std::shared_ptr<DocFile>* out);
  static HRESULT Open(std::unique_ptr<ByteArray> bytes, DWORD mode, std::shared_ptr<DocFile>* out);
  // A direct-mode file writes what is still held in memory.
  ~DocFile();

  // The lock of the file for one operation. Where another root may write the
  // same bytes, it also holds the readers' lock and first brings an
  // unchanged tree up to the newest commit.
  class KELO_SCOPED_CAPABILITY Access {
   public:
    explicit Access(DocFile& file) KELO_ACQUIRE(file.mutex_);
    ~Access() KELO_RELEASE();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    HRESULT status() const { return status_; }

   private:
    DocFile& file_;
    HRESULT status_ = S_OK;
  };

  // The lock Access holds, for the helpers of the objects over the file
  // that work inside an Access of their caller.
  kelo::RecursiveMutex& Lock() KELO_RETURN_CAPABILITY(mutex_) { return mutex_; }

  ElementNode* Root() const KELO_REQUIRES(mutex_) { return image_.root.get(); }
  DWORD Mode() const { return mode_; }
  bool CanWrite() const { return (mode_ & 3) != 0; }
  bool Transacted() const { return (mode_ & 0x00010000) != 0; }
  // Opened for reading with writers shut out: its bytes stay as they were.
  bool CannotChange() const KELO_REQUIRES(mutex_);
  std::u16string Name() const { return bytes_->Name(); }
  void Times(FILETIME* ctime, FILETIME* mtime, FILETIME* atime) const {
    bytes_->Times(ctime, mtime, atime);
  }

  // The child with the name, or null; it is read from the file when first
  // reached (tree_reader.h), and damage found there is the answer.
  HRESULT Find(ElementNode* parent, std::u16string_view name, std::shared_ptr<ElementNode>* out)
      KELO_REQUIRES(mutex_);
  // Reads every child of node, for walks over all of them.
  HRESULT LoadChildren(ElementNode& node) KELO_REQUIRES(mutex_);
  HRESULT CreateElement(ElementNode* parent, const std::u16string& name, bool stream, bool replace,
                        std::shared_ptr<ElementNode>* out) KELO_REQUIRES(mutex_);
  HRESULT DestroyElement(ElementNode* parent, std::u16string_view name) KELO_REQUIRES(mutex_);
  HRESULT RenameElement(ElementNode* parent, std::u16string_view from, const std::u16string& to)
      KELO_REQUIRES(mutex_);

  // Marks an element open for one object; an element open exclusively, or
  // asked for exclusively while open, is refused with STG_E_ACCESSDENIED.
  HRESULT OpenElement(ElementNode& node, bool exclusive) KELO_REQUIRES(mutex_);
  // The object that held node lets go of it. Once many more of its
  // siblings are in memory than were kept the time before, those that
  // nothing holds and that are as the file holds them are let go of
  // (Prune), so that memory follows what is open or changed.
  void CloseElement(std::shared_ptr<ElementNode> node) KELO_REQUIRES(mutex_);

  HRESULT ReadStream(ElementNode& node, std::uint64_t offset, void* out, ULONG cb, ULONG* read) KELO_REQUIRES(mutex_);
  // Hands [offset, offset + count), cut at the size, to visit (stream_pages.h).
  HRESULT VisitStream(ElementNode& node, std::uint64_t offset, std::uint64_t count,
                      const StreamBytesVisitor& visit) KELO_REQUIRES(mutex_);
  HRESULT WriteStream(ElementNode& node, std::uint64_t offset, const void* data, ULONG cb) KELO_REQUIRES(mutex_);
  HRESULT SetStreamSize(ElementNode& node, std::uint64_t size) KELO_REQUIRES(mutex_);
  // Class, state bits or times of an element changed.
  void Touch(ElementNode& node) KELO_REQUIRES(mutex_);

  HRESULT Commit(DWORD flags) KELO_REQUIRES(mutex_);
  HRESULT Revert() KELO_REQUIRES(mutex_);

  // Made only by the class's own factories, which hold the key.
  DocFile(kelo::PassKey<DocFile>, std::unique_ptr<ByteArray> bytes, DWORD mode)
      : bytes_(std::move(bytes)), mode_(mode) {}

 private:
  HRESULT CatchUp() KELO_REQUIRES(mutex_);
  HRESULT Reload() KELO_REQUIRES(mutex_);
  HRESULT CheckSize(std::uint64_t size) const KELO_REQUIRES(mutex_);
  // The stream's bytes or size changed: the next commit places it anew.
  void Queue(ElementNode& node) KELO_REQUIRES(mutex_);

  // Whether elements may be let go of and read again. Not where another
  // root may write while this one writes too: a tree with changes no
  // longer follows the other's commits, and an element read again could
  // come from sectors they reused.
  bool MayForget() const KELO_REQUIRES(mutex_);
  // Whether node and what of its subtree is in memory are held by nothing
  // but the tree (node itself by `holders` references, its parent's among
  // them) and are as the last commit left them.
  bool AsCommitted(const ElementNode& node, long holders) const KELO_REQUIRES(mutex_);
  // Takes the child at `at` out of parent's children, to be read from the
  // file when next reached; requires AsCommitted(child, 1).
  void Forget(ElementNode& parent, ElementNode::Children::iterator at) KELO_REQUIRES(mutex_);
  // Lets go of every child of parent that AsCommitted allows.
  void Prune(ElementNode& parent) KELO_REQUIRES(mutex_);
  // Gives back the directory sectors read since the last commit once they
  // are many (ReadEntry reads them again when needed).
  void TrimDirectoryBytes() KELO_REQUIRES(mutex_);

  kelo::RecursiveMutex mutex_;
  int depth_ KELO_GUARDED_BY(mutex_) = 0;
  std::unique_ptr<ByteArray> bytes_;
  DWORD mode_;
  Image image_ KELO_GUARDED_BY(mutex_);
  bool changed_ KELO_GUARDED_BY(mutex_) = false;
  // Bytes of changed pages held in memory.
  std::uint64_t memory_ KELO_GUARDED_BY(mutex_) = 0;
};

}  // namespace kelo::stg
