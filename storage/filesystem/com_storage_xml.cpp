/*
 * Puts a storage interface in front of two things: a working storage that answers nearly all
 * calls, and a CFileXml that loads that storage and saves it back. OpenFile and OpenContainer fill
 * the working storage through TakeLoaded, while CreateContainer starts with a new temporary one.
 * Forward passes storage calls on, so the objects clients receive come from the working storage,
 * and their changes reach the XML only through Commit of this root. Commit compares digests to
 * decide whether to save; Close and the destructor both lead to Commit.
 */
#include "storage/filesystem/com_storage_xml.h"

#include "platform/com/guard.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/path_name.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"

namespace kelo::filesystem {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::storage::IKeloStorage;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CPathName;

namespace {

constexpr DISPID kDispIdGetName = 70;
constexpr DISPID kDispIdNotifyClients = 80;
constexpr DISPID kDispIdCommit = 90;

// Gives UTF-8 with forward slashes: dir\a.xml becomes dir/a.xml. The path must not be null, which
// OpenFile checks first.
std::string NativeOf(LPCOLESTR path) {
  std::string native = kelo::text::Utf16ToUtf8(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

}  // namespace

// Through Close, destruction commits as well, so a changed tree that nobody committed is still
// offered to the document. The call sits in Guard because an exception that leaves a destructor
// ends the program.
CComStorageXml::~CComStorageXml() {
  Guard([&] { Close(); });
}

// Lists just the members this root answers itself. An id entered here hides the same id of the
// working storage, because Invoke looks in this table first.
std::span<const DispatchMember<CComStorageXml>> CComStorageXml::DispatchMembers() {
  using S = CComStorageXml;
  static const DispatchMember<S> members[] = {
      {u"GetName", kDispIdGetName, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) {
         // Type and null pointer are set before the call, so the variant is well formed even when
         // GetName fails: a null BSTR counts as an empty string.
         c.result->vt = VT_BSTR;
         c.result->bstrVal = nullptr;
         return s.GetName(&c.result->bstrVal);
       }},
      {u"NotifyClients", kDispIdNotifyClients, DISPATCH_METHOD, {VT_UI4, VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.NotifyClients(c[0].ulVal, c[1].pdispVal); }},
      {u"Commit", kDispIdCommit, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Commit(); }},
      {u"SetFlags", kelo::filesystem::DISPID_STORAGE_XML_SET_FLAGS, DISPATCH_METHOD, {VT_UI4},
       [](S& s, DispatchCall& c) { return s.SetFlags(c[0].ulVal); }},
  };
  return members;
}

HRESULT CComStorageXml::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  HRESULT hr = kelo::com::DispatchGetIDsOfNames(DispatchMembers(), riid, names, count, ids);
  // The working storage gets the whole list of names again, so the ids of one call all come from
  // the same side.
  if (hr != DISP_E_UNKNOWNNAME || !working_.IsValid()) return hr;
  return working_.GetInterface()->GetIDsOfNames(riid, names, count, lcid, ids);
}

HRESULT CComStorageXml::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* excep, UINT* arg_err) {
  HRESULT hr = kelo::com::DispatchInvoke(DispatchMembers(), *this, id, riid, lcid, flags, params, result, excep,
                                         arg_err);
  // Any other failure, such as a wrong argument, concerns a member found here and is final; only
  // an id unknown to the table is tried on the working storage.
  if (hr != DISP_E_MEMBERNOTFOUND) return hr;
  if (!working_.IsValid()) return E_FAIL;
  return working_.GetInterface()->Invoke(id, riid, lcid, flags, params, result, excep, arg_err);
}

// Opening.

bool CComStorageXml::TakeLoaded(CKeloStorage loaded) {
  // Leaves working_ as it was when the load failed; the callers then drop the document.
  if (!loaded.IsValid()) return false;
  working_ = loaded;
  // A tree that lost something on the way in must not replace the document.
  if (document_->IsLossy()) document_->SetReadOnly(true);
  // Taken from the loaded tree and not from the bytes of the file, so a first Commit without
  // changes finds the same digest and writes nothing.
  written_ = document_->Digest(working_);
  return true;
}

HRESULT CComStorageXml::OpenFile(LPCOLESTR path, ULONG mode) {
  if (!path) return E_INVALIDARG;
  return Guard([&] {
    auto file = std::make_unique<CXmlPlainFile>();
    if (FAILED(file->Open(NativeOf(path), IsReadOnlyMode(mode)))) return E_FAIL;
    // The document is made only once the file is open, and gets its flags before Load so that
    // loading already runs with them.
    document_ = std::make_unique<CFileXml>(std::move(file));
    document_->SetFlags(flags_);
    // Must come before TakeLoaded, which may turn read-only on for a lossy load; set afterwards, a
    // writable mode would undo that.
    document_->SetReadOnly(IsReadOnlyMode(mode));
    if (!TakeLoaded(document_->Load())) {
      document_.reset();
      return E_FAIL;
    }
    name_ = document_->GetName();
    return S_OK;
  });
}

HRESULT CComStorageXml::AttachContainer(const VARIANT* container) {
  // Only a plain VT_UNKNOWN is taken. A VT_DISPATCH or by-reference variant is refused, even if
  // its object has a stream.
  if (!container || container->vt != VT_UNKNOWN || !container->punkVal) return E_FAIL;
  CComPtr<IStream> stream;
  if (FAILED(container->punkVal->QueryInterface(&stream)) || !stream) return E_FAIL;
  // Holds a reference to the stream for as long as the document works on the bare pointer passed
  // below.
  container_ = stream;
  document_ = std::make_unique<CFileXml>(std::make_unique<CXmlStreamFile>(stream.Get()));
  document_->SetFlags(flags_);
  return S_OK;
}

HRESULT CComStorageXml::OpenContainer(const VARIANT* container, ULONG mode) {
  HRESULT hr = Guard([&] {
    if (FAILED(AttachContainer(container))) return E_FAIL;
    document_->SetReadOnly(IsReadOnlyMode(mode));
    return TakeLoaded(document_->Load()) ? S_OK : E_FAIL;
  });
  // Clears a half-made attachment. After a failed load there is no working storage, so the Commit
  // inside Close writes nothing to the stream.
  if (FAILED(hr)) Close();
  return FAILED(hr) ? E_FAIL : S_OK;
}

HRESULT CComStorageXml::CreateContainer(const VARIANT* container) {
  HRESULT hr = Guard([&] {
    if (FAILED(AttachContainer(container))) return E_FAIL;
    CPathName temporary(CPathName::kTempFile);
    const CString path = temporary.GetFullPath();
    if (path.IsEmpty() || !CFileHelpers::CreateFolderPath(path, true)) return E_FAIL;
    // No digest is recorded for the new tree: written_ stays empty, so the first Commit saves the
    // document even if the client has added nothing.
    working_ = CKeloStorage::CreateFile(path.GetString(), fsafTemporary);
    return working_.IsValid() ? S_OK : E_FAIL;
  });
  if (FAILED(hr)) Close();
  return FAILED(hr) ? E_FAIL : S_OK;
}

HRESULT CComStorageXml::Close() {
  // Has to run while document and stream still exist. Close answers S_OK whatever comes of it, so
  // a caller that needs the outcome calls Commit first.
  Commit();
  // The document goes before the stream it works on. working_ stays, so a second Close, as from
  // the destructor, commits the working storage alone.
  document_.reset();
  container_ = nullptr;
  return S_OK;
}

// IKeloStorage.

template <class F>
HRESULT CComStorageXml::Forward(F&& call) {
  // The one check for all forwarded calls: before a successful open or create they answer E_FAIL.
  if (!working_.IsValid()) return E_FAIL;
  return Guard([&] { return call(working_.GetInterface()); });
}

HRESULT CComStorageXml::CreateStorage(BSTR Name, ULONG Flags, IDispatch** Storage) {
  return Forward([&](IKeloStorage* s) { return s->CreateStorage(Name, Flags, Storage); });
}
HRESULT CComStorageXml::CreateStream(BSTR Name, ULONG Flags, IDispatch** Stream) {
  return Forward([&](IKeloStorage* s) { return s->CreateStream(Name, Flags, Stream); });
}
HRESULT CComStorageXml::CreateProperty(ULONG Id, ULONG Flags, IDispatch** Property) {
  return Forward([&](IKeloStorage* s) { return s->CreateProperty(Id, Flags, Property); });
}
HRESULT CComStorageXml::GetStorage(BSTR Name, ULONG Flags, IDispatch** Storage) {
  return Forward([&](IKeloStorage* s) { return s->GetStorage(Name, Flags, Storage); });
}
HRESULT CComStorageXml::GetStream(BSTR Name, ULONG Flags, IDispatch** Stream) {
  return Forward([&](IKeloStorage* s) { return s->GetStream(Name, Flags, Stream); });
}
HRESULT CComStorageXml::GetProperty(ULONG Id, ULONG Flags, IDispatch** Property) {
  return Forward([&](IKeloStorage* s) { return s->GetProperty(Id, Flags, Property); });
}
HRESULT CComStorageXml::GetStorageEnumerator(IDispatch** StorageEnumerator) {
  return Forward([&](IKeloStorage* s) { return s->GetStorageEnumerator(StorageEnumerator); });
}
HRESULT CComStorageXml::GetStreamEnumerator(IDispatch** StreamEnumerator) {
  return Forward([&](IKeloStorage* s) { return s->GetStreamEnumerator(StreamEnumerator); });
}
HRESULT CComStorageXml::GetPropertyEnumerator(IDispatch** PropertyEnumerator) {
  return Forward([&](IKeloStorage* s) { return s->GetPropertyEnumerator(PropertyEnumerator); });
}
HRESULT CComStorageXml::RemoveStorage(BSTR Name) {
  return Forward([&](IKeloStorage* s) { return s->RemoveStorage(Name); });
}
HRESULT CComStorageXml::RemoveStream(BSTR Name) {
  return Forward([&](IKeloStorage* s) { return s->RemoveStream(Name); });
}
HRESULT CComStorageXml::RemoveProperty(ULONG Id) {
  return Forward([&](IKeloStorage* s) { return s->RemoveProperty(Id); });
}
HRESULT CComStorageXml::SetClass(BSTR Class) {
  return Forward([&](IKeloStorage* s) { return s->SetClass(Class); });
}
HRESULT CComStorageXml::GetClass(BSTR* Class) {
  return Forward([&](IKeloStorage* s) { return s->GetClass(Class); });
}
HRESULT CComStorageXml::GetParent(IDispatch** Parent) {
  return Forward([&](IKeloStorage* s) { return s->GetParent(Parent); });
}
HRESULT CComStorageXml::GetChildCount(ULONG* Childs) {
  return Forward([&](IKeloStorage* s) { return s->GetChildCount(Childs); });
}
HRESULT CComStorageXml::Copy(IDispatch* Storage) {
  return Forward([&](IKeloStorage* s) { return s->Copy(Storage); });
}
// The path as the working storage gives it, not that of the XML document; only the name is
// replaced, in GetName.
HRESULT CComStorageXml::GetPath(BSTR* Path) {
  return Forward([&](IKeloStorage* s) { return s->GetPath(Path); });
}
// Acts on the working tree and leaves written_ alone, so the next Commit still compares with what
// the document holds.
HRESULT CComStorageXml::Revert() {
  return Forward([&](IKeloStorage* s) { return s->Revert(); });
}
HRESULT CComStorageXml::GetPropertyEnumeratorExt(IDispatch** PropertyEnumerator, BSTR Sps) {
  return Forward([&](IKeloStorage* s) { return s->GetPropertyEnumeratorExt(PropertyEnumerator, Sps); });
}
HRESULT CComStorageXml::CopyExt(IDispatch* Storage, ULONG Flags) {
  return Forward([&](IKeloStorage* s) { return s->CopyExt(Storage, Flags); });
}

HRESULT CComStorageXml::GetName(BSTR* Name) {
  if (!Name) return E_INVALIDARG;
  // Only OpenFile sets name_, so a root on a stream answers with the name of its working storage.
  if (name_.IsEmpty()) return Forward([&](IKeloStorage* s) { return s->GetName(Name); });
  *Name = nullptr;
  return Guard([&] {
    std::u16string wide = kelo::text::ToUtf16(name_.GetString());
    *Name = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *Name ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT CComStorageXml::NotifyClients(ULONG, IDispatch*) { return E_FAIL; }

HRESULT CComStorageXml::Commit() {
  if (!working_.IsValid()) return E_FAIL;
  return Guard([&] {
    // The working storage commits first. If that fails, or after Close has dropped the document,
    // the XML is not touched and this result is the answer.
    HRESULT hr = working_.GetInterface()->Commit();
    if (FAILED(hr) || !document_) return hr;
    std::vector<BYTE> digest = document_->Digest(working_);
    // An empty digest proves nothing, so it counts as a change and the tree goes on to be saved.
    if (!digest.empty() && digest == written_) return hr;
    // A commit that did not reach the document is no success: a change to a
    // document that may not be written is refused as such.
    if (document_->IsReadOnly()) return STG_E_ACCESSDENIED;
    if (!document_->Save(working_)) return E_FAIL;
    // Recorded only after the save succeeded; after a failed one the digests still differ and the
    // next Commit tries again.
    written_ = std::move(digest);
    return hr;
  });
}

HRESULT CComStorageXml::SetFlags(ULONG Flags) {
  // Kept even without a document, since the opening methods hand flags_ to each document they
  // make.
  flags_ = Flags;
  if (document_) document_->SetFlags(Flags);
  return S_OK;
}

// IStorage.

HRESULT CComStorageXml::CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) {
  if (!working_.IsValid()) return E_FAIL;
  return Guard([&] {
    CComPtr<IStorage> native;
    // The copy is made by the working storage's own IStorage; the XML document takes no part in
    // it.
    if (FAILED(working_.GetInterface()->QueryInterface(&native)) || !native) return E_FAIL;
    return native->CopyTo(ciidExclude, rgiidExclude, snbExclude, pstgDest);
  });
}

HRESULT CComStorageXml::CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream**) { return E_NOTIMPL; }
HRESULT CComStorageXml::OpenStream(const OLECHAR*, void*, DWORD, DWORD, IStream**) { return E_NOTIMPL; }
HRESULT CComStorageXml::CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage**) { return E_NOTIMPL; }
HRESULT CComStorageXml::OpenStorage(const OLECHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) {
  return E_NOTIMPL;
}
HRESULT CComStorageXml::MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) { return E_NOTIMPL; }
// The IStorage overload, distinct from the Commit without arguments above: a client that holds
// only IStorage cannot write the document back through it.
HRESULT CComStorageXml::Commit(DWORD) { return E_NOTIMPL; }
HRESULT CComStorageXml::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG**) { return E_NOTIMPL; }
HRESULT CComStorageXml::DestroyElement(const OLECHAR*) { return E_NOTIMPL; }
HRESULT CComStorageXml::RenameElement(const OLECHAR*, const OLECHAR*) { return E_NOTIMPL; }
HRESULT CComStorageXml::SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) {
  return E_NOTIMPL;
}
HRESULT CComStorageXml::SetClass(REFCLSID) { return E_NOTIMPL; }
HRESULT CComStorageXml::SetStateBits(DWORD, DWORD) { return E_NOTIMPL; }
HRESULT CComStorageXml::Stat(STATSTG*, DWORD) { return E_NOTIMPL; }

HRESULT CComStorageXml::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IStorageXml>(riid);
}

}  // namespace kelo::filesystem
