/*
 * Builds a tree of folders and streams in memory and serves it as a read-only IStorage. AddFile
 * and AddFileNamed both go through Stage, which turns paths into component names, asks CheckRoom
 * whether the place is free, and then creates the folders and a CFileStream over the source. Each
 * element is either a child CFolderStorage or a StagedStream, and the open calls hand out those
 * same objects, not copies. The storage is also its own enumerator, so Next, Skip and Reset share
 * the one position_ with every caller of EnumElements. Clone gives an enumeration its own cursor.
 */
#include "frame/backup/staging/folder_storage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "frame/backup/staging/file_stream.h"
#include "platform/stg/task_string.h"
#include "platform/text/code_page.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;

// STGM_READ is 0, so a read mode is recognised by the absence of the write bits.
bool WritesSomething(DWORD mode) { return (mode & (STGM_WRITE | STGM_READWRITE)) != 0; }

// One path component, so that an element copied to a folder stays in it.
bool IsElementName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::string NameOf(const OLECHAR* name) { return kelo::text::Utf16ToUtf8(name); }

// The components of a relative path with its ".." resolved; none when it is
// absolute or climbs above its start.
std::optional<std::vector<std::string>> ComponentsWithin(const fs::path& path) {
  // "a/./b/../c" gives a, c, while "a/../../b" gives none. An empty path gives an empty list,
  // which is valid and means the storage itself as target folder.
  if (path.has_root_path()) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::path& part : path) {
    const std::string text = part.string();
    if (text.empty() || text == ".") continue;
    if (text != "..") {
      names.push_back(text);
    } else if (names.empty()) {
      return std::nullopt;
    } else {
      names.pop_back();
    }
  }
  return names;
}

// Normalising first gathers the ".." that cannot be resolved at the front: "a/../../b" becomes
// "../b" and then "b". A source outside its base thus still gets a place inside the tree.
fs::path WithoutLeadingParents(const fs::path& relative) {
  fs::path rest;
  bool leading = true;
  for (const fs::path& part : relative.lexically_normal()) {
    if (leading && part == "..") continue;
    leading = false;
    rest /= part;
  }
  return rest;
}

}  // namespace

// Works on the text of the path and the current directory, without resolving symbolic links.
// "/a/b/../c/" gives "/a/c"; the root has no relative part and stays "/". Empty means failure.
fs::path AbsoluteOf(const fs::path& path) {
  if (path.empty()) return {};
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return {};
  absolute = absolute.lexically_normal();
  // "/a/b/" is the folder "/a/b": one spelling of it.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute;
}

CFolderStorage::CFolderStorage(std::string name) : name_(std::move(name)) {}

// Used by Clone. The table is copied, but its pointers lead to the same child folders and streams.
CFolderStorage::CFolderStorage(kelo::PassKey<CFolderStorage>, std::string name, Elements elements, ULONG position)
    : position_(position), name_(std::move(name)), elements_(std::move(elements)) {}

// The place in the tree is the source's path relative to base: /p/Records/D0/r1 with base
// /p/Records and target "out" lands at out/D0/r1.
HRESULT CFolderStorage::AddFile(const fs::path& source, const fs::path& base, const fs::path& target_folder) {
  if (source.empty() || base.empty()) return E_INVALIDARG;
  const fs::path absolute_source = AbsoluteOf(source);
  fs::path base_folder = AbsoluteOf(base);
  if (absolute_source.empty() || base_folder.empty()) return E_INVALIDARG;
  std::error_code error;
  // A base that is a file, or does not exist, stands for the folder it is in.
  if (!fs::is_directory(base_folder, error)) base_folder = base_folder.parent_path();
  return Stage(absolute_source, absolute_source.lexically_relative(base_folder), target_folder, false);
}

// Here the element name may differ from the file's own, so Stage is told to make the stream report
// the element name.
HRESULT CFolderStorage::AddFileNamed(const fs::path& source, const fs::path& relative_name,
                                     const fs::path& target_folder) {
  if (source.empty() || relative_name.empty()) return E_INVALIDARG;
  const fs::path absolute_source = AbsoluteOf(source);
  if (absolute_source.empty()) return E_INVALIDARG;
  return Stage(absolute_source, relative_name, target_folder, true);
}

HRESULT CFolderStorage::Stage(const fs::path& source, const fs::path& relative, const fs::path& target_folder,
                              bool report_element_name) {
  // An absolute target folder, or one that climbs out, is refused, whereas leading ".." in the
  // relative name is dropped.
  std::optional<std::vector<std::string>> folders = ComponentsWithin(target_folder);
  std::optional<std::vector<std::string>> below = ComponentsWithin(WithoutLeadingParents(relative));
  if (!folders || !below || below->empty()) return STG_E_INVALIDNAME;
  folders->insert(folders->end(), below->begin(), below->end());
  const std::string leaf = folders->back();
  folders->pop_back();
  // Keeps the leading ".." that the place in the tree has lost. So "x/a" and "../x/a", which land
  // on the same element, can be told apart, and the second is refused rather than silently
  // replacing the first.
  const std::string staged_from = relative.lexically_normal().generic_string();
  // Must come before FolderAt, which creates folders on its way: a refused file then leaves no
  // empty folders, and no stream gets replaced by a folder.
  if (HRESULT room = CheckRoom(*folders, leaf, staged_from); FAILED(room)) return room;

  CComPtr<CFileStream> stream = MakeComObject<CFileStream>(source);
  if (!stream) return E_OUTOFMEMORY;
  if (report_element_name) stream->SetName(leaf);
  CComPtr<CFolderStorage> folder = FolderAt(*folders);
  if (!folder) return E_OUTOFMEMORY;
  folder->elements_.insert_or_assign(leaf, StagedStream{CComPtr<IStream>(stream), staged_from});
  return S_OK;
}

// Changes nothing. The same relative name may be staged again and replaces the earlier stream; a
// folder at the leaf, or a stream where a folder is needed, is a conflict.
HRESULT CFolderStorage::CheckRoom(const std::vector<std::string>& folders, const std::string& leaf,
                                  const std::string& staged_from) const {
  const CFolderStorage* folder = this;
  for (const std::string& name : folders) {
    auto found = folder->elements_.find(name);
    // Nothing can be in the way below a folder that does not exist yet.
    if (found == folder->elements_.end()) return S_OK;
    const auto* child = std::get_if<CComPtr<CFolderStorage>>(&found->second);
    if (!child) return STG_E_FILEALREADYEXISTS;
    folder = child->Get();
  }
  auto found = folder->elements_.find(leaf);
  if (found == folder->elements_.end()) return S_OK;
  const auto* staged = std::get_if<StagedStream>(&found->second);
  // Streams added by CreateStream carry an empty staged_from, which no staged file has, so staging
  // does not replace them.
  return staged && staged->staged_from == staged_from ? S_OK : STG_E_FILEALREADYEXISTS;
}

// Creates what is missing along the way. An empty list gives this storage itself, and null means a
// folder could not be allocated.
CComPtr<CFolderStorage> CFolderStorage::FolderAt(const std::vector<std::string>& folders) {
  CComPtr<CFolderStorage> folder(this);
  for (const std::string& name : folders) {
    folder = folder->ChildFolder(name);
    if (!folder) break;
  }
  return folder;
}

// Finds or creates. A stream of that name is replaced by the new folder; Stage rules this out
// through CheckRoom, CreateStorage does not.
CComPtr<CFolderStorage> CFolderStorage::ChildFolder(const std::string& name) {
  auto found = elements_.find(name);
  if (found != elements_.end()) {
    if (const auto* child = std::get_if<CComPtr<CFolderStorage>>(&found->second)) return *child;
  }
  CComPtr<CFolderStorage> child = MakeComObject<CFolderStorage>(name);
  if (child) elements_.insert_or_assign(name, child);
  return child;
}

// ppstm is an input here: the caller passes the stream to be placed, and the table keeps a
// reference to it. An element that already has the name is replaced.
HRESULT CFolderStorage::CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** ppstm) {
  if (!ppstm || !*ppstm) return STG_E_INVALIDPOINTER;
  if (!name) return STG_E_INVALIDPARAMETER;
  if (WritesSomething(mode)) return STG_E_ACCESSDENIED;
  const std::string key = NameOf(name);
  if (!IsElementName(key)) return STG_E_INVALIDNAME;
  elements_.insert_or_assign(key, StagedStream{CComPtr<IStream>(*ppstm), {}});
  return S_OK;
}

// Each opener gets the same stream object and so shares its position. A missing name gives
// STG_E_INVALIDNAME here but STG_E_FILENOTFOUND in OpenStorage, and an element of the other kind
// gives E_FAIL in both.
HRESULT CFolderStorage::OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** ppstm) {
  if (!ppstm) return STG_E_INVALIDPOINTER;
  *ppstm = nullptr;
  if (!name) return STG_E_INVALIDPARAMETER;
  if (WritesSomething(mode)) return STG_E_ACCESSDENIED;
  auto found = elements_.find(NameOf(name));
  if (found == elements_.end()) return STG_E_INVALIDNAME;
  const auto* staged = std::get_if<StagedStream>(&found->second);
  if (!staged) return E_FAIL;
  return staged->stream.CopyTo(ppstm);
}

HRESULT CFolderStorage::CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** ppstg) {
  if (!name) return STG_E_FILENOTFOUND;
  if (!ppstg) return STG_E_INVALIDPOINTER;
  *ppstg = nullptr;
  if (WritesSomething(mode)) return STG_E_ACCESSDENIED;
  const std::string key = NameOf(name);
  if (!IsElementName(key)) return STG_E_INVALIDNAME;
  auto found = elements_.find(key);
  if (found != elements_.end()) {
    if (const auto* child = std::get_if<CComPtr<CFolderStorage>>(&found->second)) {
      *ppstg = CComPtr<IStorage>(*child).Detach();
      // The existing folder is handed out along with the failure, and the caller owns that
      // reference. A caller must look at the pointer as well as the result.
      return E_FAIL;
    }
  }
  CComPtr<CFolderStorage> child = ChildFolder(key);
  if (!child) return E_OUTOFMEMORY;
  *ppstg = CComPtr<IStorage>(child).Detach();
  return S_OK;
}

HRESULT CFolderStorage::OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB, DWORD, IStorage** ppstg) {
  if (!name) return STG_E_FILENOTFOUND;
  if (!ppstg) return STG_E_INVALIDPOINTER;
  *ppstg = nullptr;
  if (WritesSomething(mode)) return STG_E_ACCESSDENIED;
  auto found = elements_.find(NameOf(name));
  if (found == elements_.end()) return STG_E_FILENOTFOUND;
  const auto* child = std::get_if<CComPtr<CFolderStorage>>(&found->second);
  if (!child) return E_FAIL;
  *ppstg = CComPtr<IStorage>(*child).Detach();
  return S_OK;
}

// Does not rewind, so a caller that wants all elements calls Reset first, as WalkTree does. Two
// enumerations running at once would move each other's cursor.
HRESULT CFolderStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) {
  if (!ppenum) return STG_E_INVALIDPARAMETER;
  *ppenum = static_cast<IEnumSTATSTG*>(this);
  AddRef();
  return S_OK;
}

HRESULT CFolderStorage::Stat(STATSTG* st, DWORD flag) {
  if (!st) return E_POINTER;
  std::memset(st, 0, sizeof *st);
  // A storage without a name leaves pwcsName null and still succeeds.
  if (!(flag & STATFLAG_NONAME) && !name_.empty() &&
      !(st->pwcsName = kelo::stg::TaskString(kelo::text::Utf8ToUtf16(name_))))
    return E_OUTOFMEMORY;
  st->type = STGTY_STORAGE;
  return S_OK;
}

HRESULT CFolderStorage::CopyTo(DWORD, const IID*, SNB, IStorage*) { return E_NOTIMPL; }
HRESULT CFolderStorage::MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) { return E_NOTIMPL; }
HRESULT CFolderStorage::Commit(DWORD) { return E_NOTIMPL; }
HRESULT CFolderStorage::Revert() { return E_NOTIMPL; }
HRESULT CFolderStorage::DestroyElement(const OLECHAR*) { return E_NOTIMPL; }
HRESULT CFolderStorage::RenameElement(const OLECHAR*, const OLECHAR*) { return E_NOTIMPL; }
HRESULT CFolderStorage::SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) {
  return E_NOTIMPL;
}
HRESULT CFolderStorage::SetClass(REFCLSID) { return E_NOTIMPL; }
HRESULT CFolderStorage::SetStateBits(DWORD, DWORD) { return E_NOTIMPL; }

// The name comes from the table's key, so Stat is asked for none; a name it allocated would leak
// when overwritten below.
HRESULT CFolderStorage::FillEntry(const Element& element, const std::string& name, STATSTG* entry) const {
  if (const auto* child = std::get_if<CComPtr<CFolderStorage>>(&element)) {
    (*child)->Stat(entry, STATFLAG_NONAME);
  } else if (FAILED(std::get<StagedStream>(element).stream->Stat(entry, STATFLAG_NONAME))) {
    // A file that has gone since staging is still listed, as a stream of size 0, so the
    // enumeration goes on and the loss shows when the stream is read.
    std::memset(entry, 0, sizeof *entry);
    entry->type = STGTY_STREAM;
  }
  entry->pwcsName = kelo::stg::TaskString(kelo::text::Utf8ToUtf16(name));
  return entry->pwcsName ? S_OK : E_OUTOFMEMORY;
}

HRESULT CFolderStorage::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
  if (pceltFetched) *pceltFetched = 0;
  if (!rgelt) return E_POINTER;
  auto element = elements_.begin();
  // position_ is an index, not an iterator, so it survives insertions; the clamp keeps advance
  // from running past the end.
  std::advance(element, std::min<std::size_t>(position_, elements_.size()));
  ULONG filled = 0;
  for (; filled < celt && element != elements_.end(); ++filled, ++element) {
    if (FAILED(FillEntry(element->second, element->first, &rgelt[filled]))) {
      // All or nothing: the names already handed out are freed, the count stays 0 and position_
      // has not moved, so the call can be repeated.
      for (ULONG k = 0; k < filled; ++k) CoTaskMemFree(rgelt[k].pwcsName);
      return E_OUTOFMEMORY;
    }
  }
  position_ += filled;
  if (pceltFetched) *pceltFetched = filled;
  // With 5 elements and the cursor at 3, asking for 4 fills 2 and returns S_FALSE. Those entries
  // are valid and their names are the caller's to free.
  return filled == celt ? S_OK : S_FALSE;
}

HRESULT CFolderStorage::Skip(ULONG celt) {
  const std::size_t left = elements_.size() - std::min<std::size_t>(position_, elements_.size());
  // With 5 elements and the cursor at 3, skipping 2 gives S_OK and skipping 3 gives S_FALSE; both
  // end at 5. Comparing with what is left avoids an overflow in position_ + celt.
  if (celt > left) {
    position_ = static_cast<ULONG>(elements_.size());
    return S_FALSE;
  }
  position_ += celt;
  return S_OK;
}

HRESULT CFolderStorage::Reset() {
  position_ = 0;
  return S_OK;
}

// The clone starts at the current position. Elements added later to this folder do not appear in
// it, but changes inside the child folders do, since those are shared.
HRESULT CFolderStorage::Clone(IEnumSTATSTG** ppenum) {
  if (!ppenum) return E_POINTER;
  *ppenum = nullptr;
  CComPtr<CFolderStorage> clone =
      MakeComObject<CFolderStorage>(kelo::PassKey<CFolderStorage>(), name_, elements_, position_);
  if (!clone) return E_OUTOFMEMORY;
  *ppenum = CComPtr<IEnumSTATSTG>(clone).Detach();
  return S_OK;
}

}  // namespace kelo::backup
