// The staging tree of a backup: folders in the shape of a structured
// storage whose leaves are streams over files on disk (CFileStream). A job
// stages its sources under relative paths with AddFile, hands the root to
// its target (a disc burner, or a walk that copies each stream's file to
// the same path below a target folder) and walks it again to record which
// source went where (IFileStream::GetPath).
//
// Element names are the UTF-8 form of the wide names given, ordered byte
// by byte and matched exactly. A name is one path component: never empty,
// ".", ".." or with a '/', so that no element, copied to a folder, lands
// outside it (STG_E_INVALIDNAME).
//
// A folder is its own enumerator: EnumElements hands out this object's
// IEnumSTATSTG face without resetting its position, so callers Reset
// first. Each folder holds a reference on each child; releasing the root
// releases the tree.
//
// Reference counts change atomically; nothing else is guarded: one thread
// at a time builds or reads a tree.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/pass_key.h"
#include "platform/com/com_object.h"
#include "platform/stg/storage.h"

namespace kelo::backup {

// The one spelling of a path that the tree keeps its sources by: absolute,
// without ".", ".." or doubled and trailing separators; empty for an empty
// path or when the working folder cannot be read. Whoever compares paths with the tree's
// spells them so.
std::filesystem::path AbsoluteOf(const std::filesystem::path& path);

class CFolderStorage : public ComObject<IStorage, IEnumSTATSTG> {
 public:
  // A folder with that name (UTF-8); the root has none.
  explicit CFolderStorage(std::string name = {});

  // Stages the source below target_folder (a path inside this tree, empty
  // for this folder itself) at its path relative to base, a folder, or
  // the folder of base when that is no existing folder. Paths are made
  // absolute against the current folder first. Every leading ".." of the
  // relative path is dropped, so a source outside the base keeps the rest
  // of its path below the target: base /A/B and source /A/C/f give C/f,
  // source /x/f gives x/f. Folders on the way are made or reused.
  // E_INVALIDARG for an empty source or base; STG_E_INVALIDNAME when the
  // path would leave this tree or names nothing; STG_E_FILEALREADYEXISTS,
  // leaving the tree as it was, when the path holds a folder, runs through
  // another stream, or holds a stream staged from another relative path
  // (a stream staged from the same relative path is replaced).
  HRESULT AddFile(const std::filesystem::path& source, const std::filesystem::path& base,
                  const std::filesystem::path& target_folder);
  // Stages the source at relative_name below target_folder, reporting the
  // last component as its name; the rules of AddFile otherwise.
  HRESULT AddFileNamed(const std::filesystem::path& source, const std::filesystem::path& relative_name,
                       const std::filesystem::path& target_folder);

  // Stores *ppstm under the name, replacing any element of that name; the
  // caller keeps its reference. STG_E_INVALIDPOINTER without a stream,
  // STG_E_INVALIDPARAMETER without a name, STG_E_ACCESSDENIED for a mode
  // that writes.
  HRESULT CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                       IStream** ppstm) override;
  // STG_E_INVALIDNAME when the name is absent, E_FAIL when it is a folder.
  HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                     IStream** ppstm) override;
  // A new folder under the name, replacing a stream of that name; an
  // existing folder of that name is handed out with E_FAIL.
  // STG_E_FILENOTFOUND without a name.
  HRESULT CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                        IStorage** ppstg) override;
  // STG_E_FILENOTFOUND when the name is absent, E_FAIL when it is a stream.
  HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                      DWORD reserved, IStorage** ppstg) override;
  // This folder's enumerator face, its position kept.
  HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) override;
  // The folder's name unless STATFLAG_NONAME or it has none (null then).
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

  // The tree changes only through the operations above: E_NOTIMPL.
  HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) override;
  HRESULT MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest, const OLECHAR* pwcsNewName,
                        DWORD grfFlags) override;
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT DestroyElement(const OLECHAR* pwcsName) override;
  HRESULT RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) override;
  HRESULT SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime, const FILETIME* patime,
                          const FILETIME* pmtime) override;
  HRESULT SetClass(REFCLSID clsid) override;
  HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) override;

  // Entries in name order from the position, each with its element's name
  // and its Stat; a stream whose file cannot be opened is listed by name
  // and type alone. S_FALSE when fewer than celt remained.
  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
  HRESULT Skip(ULONG celt) override;
  HRESULT Reset() override;
  // A new folder with this one's name, children and position.
  HRESULT Clone(IEnumSTATSTG** ppenum) override;

 private:
  struct StagedStream {
    CComPtr<IStream> stream;
    // The relative path it was staged from, its leading ".." still in
    // it; empty for a stream stored by CreateStream.
    std::string staged_from;
  };
  using Element = std::variant<CComPtr<CFolderStorage>, StagedStream>;
  using Elements = std::map<std::string, Element>;

 public:
  CFolderStorage(kelo::PassKey<CFolderStorage>, std::string name, Elements elements, ULONG position);

 private:
  HRESULT Stage(const std::filesystem::path& source, const std::filesystem::path& relative,
                const std::filesystem::path& target_folder, bool report_element_name);
  // S_OK when a stream staged from staged_from may go to the leaf below
  // the folders of those names without dropping another source.
  HRESULT CheckRoom(const std::vector<std::string>& folders, const std::string& leaf,
                    const std::string& staged_from) const;
  // The folder below the folders of those names, made where missing (a
  // stream in the way is replaced); null when none could be made.
  CComPtr<CFolderStorage> FolderAt(const std::vector<std::string>& folders);
  CComPtr<CFolderStorage> ChildFolder(const std::string& name);
  HRESULT FillEntry(const Element& element, const std::string& name, STATSTG* entry) const;

  ULONG position_ = 0;
  std::string name_;
  Elements elements_;
};

}  // namespace kelo::backup
