/*
 * Implements a storage as a thin handle on one node of the file's element tree. A typical method
 * checks its arguments, takes DocFile::Access, looks at the access status and at node_->reverted,
 * and then reads or changes the node or has the DocFile do it; changes to this storage also pass
 * CheckWrite. The root has no token_, which is how Commit, Revert and Stat tell it from a child.
 * Children are found or created by the DocFile and wrapped by HandOutChild. Copies write through
 * the destination's IStorage calls, so they work with other implementations too.
 */
#include "platform/stg/cstorage.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/stg/cstream.h"
#include "platform/stg/enum_statstg.h"
#include "platform/stg/guarded.h"
#include "platform/stg/property_set_storage.h"
#include "platform/stg/task_string.h"

namespace kelo::stg {
namespace {

// A copy from one compound file into another holds both files' locks: it
// takes them lower address first, whatever the direction of the copy, so
// that two copies between the same files in opposite directions (a
// snapshot taken, then put back) can never wait for each other. The locks
// are recursive: the file's own access and the other file's calls take
// them again.
class OrderedFileLocks {
 public:
  // Takes one lock when other is null or is own itself, else both. std::less orders unrelated
  // addresses, which plain < does not promise. With own's lock at 0x2000 and the other's at 0x1000
  // the two are swapped and 0x1000 is locked first; a copy in the opposite direction already
  // starts in that order.
  OrderedFileLocks(DocFile& own, DocFile* other) KELO_NO_THREAD_SAFETY_ANALYSIS : first_(&own.Lock()) {
    if (other != nullptr && other != &own) {
      second_ = &other->Lock();
      if (std::less<kelo::RecursiveMutex*>()(second_, first_)) std::swap(first_, second_);
    }
    first_->lock();
    if (second_ != nullptr) second_->lock();
  }
  ~OrderedFileLocks() KELO_NO_THREAD_SAFETY_ANALYSIS {
    if (second_ != nullptr) second_->unlock();
    first_->unlock();
  }
  // A copy would unlock the same locks a second time.
  OrderedFileLocks(const OrderedFileLocks&) = delete;
  OrderedFileLocks& operator=(const OrderedFileLocks&) = delete;

 private:
  kelo::RecursiveMutex* first_;
  kelo::RecursiveMutex* second_ = nullptr;
};

// The compound file a destination storage of ours belongs to; none for
// another implementation.
DocFile* OwnerFileOf(IStorage* dest) {
  // The file pointer returned is borrowed: element drops its reference on return, so callers use
  // the pointer while they hold dest.
  CComPtr<IDocFileElement> element;
  if (FAILED(dest->QueryInterface(IDocFileElement::kIid, reinterpret_cast<void**>(&element)))) return nullptr;
  return element->OwnerFile();
}

constexpr DWORD kChildMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Children are opened exclusively, as the format's own platform demands;
// they have no transactions of their own.
HRESULT CheckChildMode(DWORD mode) {
  if ((mode & 3) == 3) return STG_E_INVALIDFLAG;
  // The whole share field is compared, so a mode that names no sharing at all is refused, though
  // CheckRootMode lets it pass for a root.
  if ((mode & 0x70) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
  if (mode & (STGM_DELETEONRELEASE | STGM_PRIORITY | STGM_CONVERT)) return STG_E_INVALIDFLAG;
  if (mode & STGM_TRANSACTED) return STG_E_INVALIDFUNCTION;
  return S_OK;
}

// An SNB is an array of names that ends with a null pointer; a null SNB excludes nothing.
bool Excluded(SNB snb, const std::u16string& name) {
  for (; snb && *snb; ++snb)
    if (CompareElementNames(*snb, name) == 0) return true;
  return false;
}

bool ExcludesIid(DWORD ciid, const IID* iids, const IID& iid) {
  for (DWORD i = 0; iids && i < ciid; ++i)
    if (iids[i] == iid) return true;
  return false;
}

}  // namespace

CStorage::CStorage(std::shared_ptr<DocFile> file, DWORD mode)
    : file_(std::move(file)),
      // The root node belongs to the file; the aliasing pointer keeps the
      // file alive instead.
      node_(file_, file_->Root()),
      mode_(mode) {}

// token is read twice before it is moved from. Members are initialised in the order of their
// declaration, so token_ has to be declared after file_ and node_.
CStorage::CStorage(std::shared_ptr<OpenToken> token, DWORD mode)
    : file_(token->file), node_(token->node), token_(std::move(token)), mode_(mode) {}

// Property sets come from an object made anew for each such query; other ids, and a null ppv, go
// to the base.
HRESULT CStorage::QueryInterface(REFIID riid, void** ppv) {
  if (ppv && riid == IID_IPropertySetStorage) {
    *ppv = nullptr;
    return StgCreatePropSetStg(static_cast<IStorage*>(this), 0,
                               reinterpret_cast<IPropertySetStorage**>(ppv));
  }
  return ComObject::QueryInterface(riid, ppv);
}

// Both have to allow writing: the mode this object was opened with and the file itself.
HRESULT CStorage::CheckWrite() const {
  if ((mode_ & 3) == STGM_READ || !file_->CanWrite()) return STG_E_ACCESSDENIED;
  return S_OK;
}

// The common path of CreateStream, OpenStream, CreateStorage and OpenStorage, chosen by stream and
// create. Name and mode are judged before the file's lock is taken; the node's state is read under
// it.
HRESULT CStorage::OpenChild(const OLECHAR* name, DWORD mode, bool stream, bool create, void** out) {
  if (!out) return STG_E_INVALIDPOINTER;
  *out = nullptr;
  if (HRESULT hr = CheckElementName(name, nullptr); FAILED(hr)) return hr;
  const std::u16string_view checked(name);
  if (HRESULT hr = CheckChildMode(mode); FAILED(hr)) return hr;
  DocFile::Access access(*file_);
  if (FAILED(access.status())) return access.status();
  if (node_->reverted) return STG_E_REVERTED;
  std::shared_ptr<ElementNode> child;
  if (create) {
    if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    if (HRESULT hr = file_->CreateElement(node_.get(), std::u16string(checked), stream, mode & STGM_CREATE, &child);
        FAILED(hr))
      return hr;
  } else {
    if (HRESULT hr = file_->Find(node_.get(), checked, &child); FAILED(hr)) return hr;
    // An element of the other kind is reported as missing, so CopyElement, when it meets a stream
    // where it wants a storage, goes on to CreateStorage.
    if (!child || child->is_stream != stream) return STG_E_FILENOTFOUND;
  }
  return HandOutChild(std::move(child), mode, out);
}

// Call with DocFile::Access held. OpenElement can refuse the child, so it comes before any object
// is made; the token then ties the file and the node to the new object.
HRESULT CStorage::HandOutChild(std::shared_ptr<ElementNode> child, DWORD mode, void** out) {
  if (HRESULT hr = file_->OpenElement(*child, true); FAILED(hr)) return hr;
  // Read now, because child is moved from on the next line.
  const bool stream = child->is_stream;
  auto token = std::make_shared<OpenToken>(file_, std::move(child));
  // The object is cast to its interface before it goes into the void slot: callers pass an
  // IStream** or IStorage** as void**, and the address of another base would be wrong there.
  if (stream) {
    auto object = MakeComObject<CStream>(std::move(token), mode);
    if (!object) return E_OUTOFMEMORY;
    *out = static_cast<IStream*>(object.Detach());
  } else {
    auto object = MakeComObject<CStorage>(std::move(token), mode);
    if (!object) return E_OUTOFMEMORY;
    *out = static_cast<IStorage*>(object.Detach());
  }
  return S_OK;
}

// Does in one lookup what OpenStream followed by OpenStorage would do, preferring the stream's
// error when neither opens. On success exactly one of the two pointers is set.
HRESULT CStorage::OpenChildOfEitherKind(const OLECHAR* name, DWORD stream_mode, DWORD storage_mode,
                                        IStream** stream, IStorage** storage) {
  return Guarded([&]() -> HRESULT {
    if (!stream || !storage) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    *storage = nullptr;
    if (HRESULT hr = CheckElementName(name, nullptr); FAILED(hr)) return hr;
    const std::u16string_view checked(name);
    // Each step fails the same way for both opens but for the mode: where
    // the stream's mode is refused, that refusal is the answer.
    const HRESULT stream_mode_ok = CheckChildMode(stream_mode);
    const HRESULT storage_mode_ok = CheckChildMode(storage_mode);
    if (FAILED(stream_mode_ok) && FAILED(storage_mode_ok)) return stream_mode_ok;
    DocFile::Access access(*file_);
    HRESULT refused = access.status();
    if (SUCCEEDED(refused) && node_->reverted) refused = STG_E_REVERTED;
    // OpenChild judges the mode before the access, so a refused stream mode outranks a failed
    // access or a reverted node.
    if (FAILED(refused)) return FAILED(stream_mode_ok) ? stream_mode_ok : refused;
    std::shared_ptr<ElementNode> child;
    if (HRESULT hr = file_->Find(node_.get(), checked, &child); FAILED(hr)) return hr;
    const HRESULT no_stream = FAILED(stream_mode_ok) ? stream_mode_ok : STG_E_FILENOTFOUND;
    if (!child) return no_stream;
    if (child->is_stream) {
      if (FAILED(stream_mode_ok)) return stream_mode_ok;
      return HandOutChild(std::move(child), stream_mode, reinterpret_cast<void**>(stream));
    }
    // From here on the child is a storage, and a failure gives the answer OpenStream would have
    // given. With a good stream mode and a refused storage mode that is STG_E_FILENOTFOUND.
    if (FAILED(storage_mode_ok)) return no_stream;
    return FAILED(HandOutChild(std::move(child), storage_mode, reinterpret_cast<void**>(storage))) ? no_stream : S_OK;
  });
}

HRESULT CStorage::CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** out) {
  return Guarded([&] { return OpenChild(name, mode, true, true, reinterpret_cast<void**>(out)); });
}

HRESULT CStorage::OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** out) {
  return Guarded([&] { return OpenChild(name, mode, true, false, reinterpret_cast<void**>(out)); });
}

HRESULT CStorage::CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** out) {
  return Guarded([&] { return OpenChild(name, mode, false, true, reinterpret_cast<void**>(out)); });
}

HRESULT CStorage::OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB snb, DWORD,
                              IStorage** out) {
  return Guarded([&]() -> HRESULT {
    // out is cleared here because this answer never reaches OpenChild, which clears it otherwise.
    if (snb) {
      if (out) *out = nullptr;
      return STG_E_INVALIDFUNCTION;
    }
    return OpenChild(name, mode, false, false, reinterpret_cast<void**>(out));
  });
}

// Writes source into dest under the given name. A stream replaces one of the same name, while a
// storage is merged into an existing one and created when there is none.
HRESULT CStorage::CopyElement(ElementNode& source, const std::u16string& name, IStorage* dest) {
  if (source.is_stream) {
    CComPtr<IStream> target;
    if (HRESULT hr = dest->CreateStream(name.c_str(), STGM_CREATE | kChildMode, 0, 0, &target); FAILED(hr))
      return hr;
    std::vector<BYTE> buffer(64 * 1024);
    // With 150,000 bytes and full reads, the rounds copy 65,536, 65,536 and 18,928 bytes.
    for (ULONGLONG offset = 0; offset < source.size;) {
      ULONG got = 0;
      if (HRESULT hr = file_->ReadStream(source, offset, buffer.data(), static_cast<ULONG>(buffer.size()), &got);
          FAILED(hr))
        return hr;
      // Without this the loop would not end if the file yielded nothing before source.size was
      // reached, as offset would stand still.
      if (got == 0) break;
      if (HRESULT hr = target->Write(buffer.data(), got, nullptr); FAILED(hr)) return hr;
      offset += got;
    }
    return S_OK;
  }
  CComPtr<IStorage> target;
  HRESULT hr = dest->OpenStorage(name.c_str(), nullptr, kChildMode, nullptr, 0, &target);
  if (hr == STG_E_FILENOTFOUND)
    hr = dest->CreateStorage(name.c_str(), STGM_CREATE | kChildMode, 0, 0, &target);
  if (FAILED(hr)) return hr;
  if (HRESULT set = target->SetClass(source.clsid); FAILED(set)) return set;
  // Exclusions count for the top level of a CopyTo alone, so nested levels get none.
  return CopyChildren(source, target, 0, nullptr, nullptr);
}

// Stops at the first failure; what was copied before it stays in dest.
HRESULT CStorage::CopyChildren(ElementNode& source, IStorage* dest, DWORD ciid, const IID* iids, SNB snb) {
  if (HRESULT hr = file_->LoadChildren(source); FAILED(hr)) return hr;
  // Writing to dest, which can lie in the same file, may change the element tree. The list keeps
  // the nodes alive and the loop independent of the map.
  std::vector<std::shared_ptr<ElementNode>> children;
  for (auto& [name, child] : source.children) children.push_back(child);
  for (auto& child : children) {
    if (Excluded(snb, child->name)) continue;
    if (ExcludesIid(ciid, iids, child->is_stream ? IID_IStream : IID_IStorage)) continue;
    if (HRESULT hr = CopyElement(*child, child->name, dest); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT CStorage::CopyTo(DWORD ciid, const IID* iids, SNB snb, IStorage* dest) {
  return Guarded([&]() -> HRESULT {
    if (!dest) return STG_E_INVALIDPOINTER;
    // Has to come before Access, which would lock this file first whatever the order of the
    // addresses.
    OrderedFileLocks order(*file_, OwnerFileOf(dest));
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    CComPtr<IDocFileElement> other;
    if (SUCCEEDED(dest->QueryInterface(IDocFileElement::kIid, reinterpret_cast<void**>(&other))) &&
        other->OwnerFile() == file_.get()) {
      // Climbs from the destination towards the root. Meeting this storage means that dest is it
      // or lies within it, and the copy would then feed on its own output: A copied into A/B is
      // refused here, before SetClass changes anything.
      for (ElementNode* n = other->OwnerNode(); n; n = n->parent)
        if (n == node_.get()) return STG_E_ACCESSDENIED;
    }
    if (HRESULT hr = dest->SetClass(node_->clsid); FAILED(hr)) return hr;
    return CopyChildren(*node_, dest, ciid, iids, snb);
  });
}

// A move is a copy followed by destroying the source, even within one file, so a failed copy
// leaves the source in place.
HRESULT CStorage::MoveElementTo(const OLECHAR* name, IStorage* dest, const OLECHAR* new_name, DWORD flags) {
  return Guarded([&]() -> HRESULT {
    if (!dest) return STG_E_INVALIDPOINTER;
    if (flags != STGMOVE_MOVE && flags != STGMOVE_COPY) return STG_E_INVALIDFLAG;
    std::u16string from, to;
    if (HRESULT hr = CheckElementName(name, &from); FAILED(hr)) return hr;
    if (HRESULT hr = CheckElementName(new_name, &to); FAILED(hr)) return hr;
    OrderedFileLocks order(*file_, OwnerFileOf(dest));
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    // A plain copy does not change this storage, so it needs no write access here.
    if (flags == STGMOVE_MOVE)
      if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    std::shared_ptr<ElementNode> source;
    if (HRESULT hr = file_->Find(node_.get(), from, &source); FAILED(hr)) return hr;
    if (!source) return STG_E_FILENOTFOUND;
    CComPtr<IDocFileElement> other;
    if (SUCCEEDED(dest->QueryInterface(IDocFileElement::kIid, reinterpret_cast<void**>(&other))) &&
        other->OwnerFile() == file_.get()) {
      for (ElementNode* n = other->OwnerNode(); n; n = n->parent)
        if (n == source.get()) return STG_E_ACCESSDENIED;
      // With the same storage and an equal name the copy would replace the element it reads from,
      // and a move would then destroy it, so nothing is done.
      if (other->OwnerNode() == node_.get() && CompareElementNames(from, to) == 0) return S_OK;
    }
    if (HRESULT hr = CopyElement(*source, to, dest); FAILED(hr)) return hr;
    return flags == STGMOVE_MOVE ? file_->DestroyElement(node_.get(), from) : S_OK;
  });
}

HRESULT CStorage::Commit(DWORD flags) {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    // A child answers S_OK without writing anything; its changes become lasting through the root.
    return token_ ? S_OK : file_->Commit(flags);
  });
}

HRESULT CStorage::Revert() {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    return token_ ? S_OK : file_->Revert();
  });
}

HRESULT CStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) {
  return Guarded([&]() -> HRESULT {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    if (HRESULT hr = file_->LoadChildren(*node_); FAILED(hr)) return hr;
    // The enumerator gets a list made under the lock, so elements added or removed later do not
    // change what it goes through.
    auto items = std::make_shared<std::vector<ElementInfo>>();
    items->reserve(node_->children.size());
    for (const auto& [name, child] : node_->children)
      items->push_back({child->name, child->is_stream ? STGTY_STREAM : STGTY_STORAGE,
                        child->is_stream ? child->size : 0, child->clsid, child->state_bits,
                        child->ctime, child->mtime});
    auto e = MakeComObject<CEnumSTATSTG>(std::move(items), 0);
    if (!e) return E_OUTOFMEMORY;
    *out = e.Detach();
    return S_OK;
  });
}

HRESULT CStorage::DestroyElement(const OLECHAR* name) {
  return Guarded([&]() -> HRESULT {
    if (!name) return STG_E_INVALIDPOINTER;
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    return file_->DestroyElement(node_.get(), name);
  });
}

HRESULT CStorage::RenameElement(const OLECHAR* old_name, const OLECHAR* new_name) {
  return Guarded([&]() -> HRESULT {
    if (!old_name) return STG_E_INVALIDPOINTER;
    std::u16string to;
    // The new name gets the full check, as the element is to carry it; the old one just has to be
    // non-null here.
    if (HRESULT hr = CheckElementName(new_name, &to); FAILED(hr)) return hr;
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    return file_->RenameElement(node_.get(), old_name, to);
  });
}

HRESULT CStorage::SetElementTimes(const OLECHAR* name, const FILETIME* ctime, const FILETIME* atime,
                                  const FILETIME* mtime) {
  return Guarded([&]() -> HRESULT {
    (void)atime;  // the format keeps no access time
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    // Without a name the times go to this storage itself. A null time leaves its field as it was.
    ElementNode* target = node_.get();
    if (name) {
      std::shared_ptr<ElementNode> child;
      if (HRESULT hr = file_->Find(node_.get(), name, &child); FAILED(hr)) return hr;
      if (!child) return STG_E_FILENOTFOUND;
      target = child.get();
    }
    // Streams and the root keep no times in the directory.
    if (target->is_stream || target == file_->Root()) return S_OK;
    if (ctime) target->ctime = *ctime;
    if (mtime) target->mtime = *mtime;
    file_->Touch(*target);
    return S_OK;
  });
}

HRESULT CStorage::SetClass(REFCLSID clsid) {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    // Setting the class the storage already has skips Touch, so the file is not told of a change.
    if (node_->clsid == clsid) return S_OK;
    node_->clsid = clsid;
    file_->Touch(*node_);
    return S_OK;
  });
}

HRESULT CStorage::SetStateBits(DWORD bits, DWORD mask) {
  return Guarded([&]() -> HRESULT {
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    if (HRESULT hr = CheckWrite(); FAILED(hr)) return hr;
    // Bits outside mask keep their value. In binary, state 1100 with bits 0011 and mask 0110 gives
    // 1000 | 0010 = 1010.
    node_->state_bits = (node_->state_bits & ~mask) | (bits & mask);
    file_->Touch(*node_);
    return S_OK;
  });
}

HRESULT CStorage::Stat(STATSTG* st, DWORD flag) {
  return Guarded([&]() -> HRESULT {
    if (!st) return STG_E_INVALIDPOINTER;
    // Fields not set below stay zero, among them cbSize and, for a child, atime.
    std::memset(st, 0, sizeof *st);
    DocFile::Access access(*file_);
    if (FAILED(access.status())) return access.status();
    if (node_->reverted) return STG_E_REVERTED;
    // The root's name comes from the file; if it is empty, pwcsName stays null. A name that is
    // returned belongs to the caller, who frees it with CoTaskMemFree.
    std::u16string name = token_ ? node_->name : file_->Name();
    if (!(flag & STATFLAG_NONAME) && !name.empty() && !(st->pwcsName = TaskString(name)))
      return E_OUTOFMEMORY;
    st->type = STGTY_STORAGE;
    if (token_) {
      st->ctime = node_->ctime;
      st->mtime = node_->mtime;
    } else {
      file_->Times(&st->ctime, &st->mtime, &st->atime);
    }
    st->grfMode = mode_;
    st->clsid = node_->clsid;
    st->grfStateBits = node_->state_bits;
    return S_OK;
  });
}

}  // namespace kelo::stg
