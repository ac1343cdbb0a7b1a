// A storage element of a compound file (the root or a child storage).
#pragma once

#include <memory>

#include "platform/com/com_object.h"
#include "platform/stg/open_token.h"
#include "platform/stg/storage.h"

namespace kelo::stg {

// Lets a storage recognise another over the same file, so that a copy into
// its own subtree is refused, and lets the layer's own callers open a child
// without knowing its kind.
struct IDocFileElement : IUnknown {
  KELO_IID(0x6B3D0F52, 0x3C1E, 0x4F7A, 0x9B, 0x51, 0x2E, 0x84, 0x6A, 0x0C, 0x77, 0xD1);
  using Base = IUnknown;
  virtual DocFile* OwnerFile() = 0;
  virtual ElementNode* OwnerNode() = 0;
  // Opens the child of that name, a stream in stream_mode into *stream or a
  // storage in storage_mode into *storage, under one hold of the file: what
  // OpenStream followed, where it fails, by OpenStorage would give. A
  // failure answers what OpenStream answered; both outputs are then null.
  virtual HRESULT OpenChildOfEitherKind(const OLECHAR* name, DWORD stream_mode, DWORD storage_mode,
                                        IStream** stream, IStorage** storage) = 0;
};

class CStorage : public ComObject<IStorage, IDocFileElement> {
 public:
  // A root over the whole file.
  CStorage(std::shared_ptr<DocFile> file, DWORD mode);
  // A child storage, registered open by token.
  CStorage(std::shared_ptr<OpenToken> token, DWORD mode);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;

  HRESULT CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                       IStream** ppstm) override;
  HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                     IStream** ppstm) override;
  HRESULT CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                        IStorage** ppstg) override;
  HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                      SNB snbExclude, DWORD reserved, IStorage** ppstg) override;
  // Merges this storage's elements into the destination: streams replace
  // streams of the same name, storages are merged; the class goes along.
  HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                 IStorage* pstgDest) override;
  HRESULT MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest, const OLECHAR* pwcsNewName,
                        DWORD grfFlags) override;
  // Only the root commits and reverts; a child's changes belong to the
  // root's transaction.
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                       IEnumSTATSTG** ppenum) override;
  HRESULT DestroyElement(const OLECHAR* pwcsName) override;
  HRESULT RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) override;
  HRESULT SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME* patime,
                          const FILETIME* pmtime) override;
  HRESULT SetClass(REFCLSID clsid) override;
  HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) override;
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

  DocFile* OwnerFile() override { return file_.get(); }
  ElementNode* OwnerNode() override { return node_.get(); }
  HRESULT OpenChildOfEitherKind(const OLECHAR* name, DWORD stream_mode, DWORD storage_mode, IStream** stream,
                                IStorage** storage) override;

 private:
  HRESULT CheckWrite() const;
  HRESULT OpenChild(const OLECHAR* name, DWORD mode, bool stream, bool create, void** out);
  // Marks the child open and hands out its object; under the file's hold.
  HRESULT HandOutChild(std::shared_ptr<ElementNode> child, DWORD mode, void** out) KELO_REQUIRES(file_->Lock());
  HRESULT CopyElement(ElementNode& source, const std::u16string& name, IStorage* dest) KELO_REQUIRES(file_->Lock());
  HRESULT CopyChildren(ElementNode& source, IStorage* dest, DWORD ciid, const IID* iids, SNB snb)
      KELO_REQUIRES(file_->Lock());

  std::shared_ptr<DocFile> file_;
  std::shared_ptr<ElementNode> node_;
  std::shared_ptr<OpenToken> token_;
  DWORD mode_;
};

}  // namespace kelo::stg
