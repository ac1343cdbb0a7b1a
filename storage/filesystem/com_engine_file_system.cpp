/*
 * Turns a path, or a container passed as a VARIANT, into an IDispatch for a storage. Late-bound
 * calls arrive through the dispatch table and run the same public methods as direct calls. Those
 * methods clear the caller's out pointer, do the work inside Guard and reduce its failures to
 * E_FAIL. OpenPath and CreatePath hold the path logic that the plain and the Ext methods share. A
 * HandOut overload then gives the caller its own reference, except for documentation files, which
 * the recognizer opens itself.
 */
#include "storage/filesystem/com_engine_file_system.h"

#include <string>

#include "platform/com/guard.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/path_name.h"
#include "platform/contracts/engine_dispatch.h"
#include "platform/oleaut/bstr.h"
#include "platform/stg/compound_file.h"
#include "storage/filesystem/com_storage_xml.h"
#include "storage/filesystem/file_xml.h"
#include "storage/filesystem/variosoft_recognizer.h"
#include "platform/text/code_page.h"

namespace kelo::filesystem {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CPathName;

namespace {

// Extensions under which an XML storage document is looked for.
constexpr const char* kXmlExtensions[] = {".XML", ".VSF"};

// The length comes from the BSTR itself, so a null BSTR reads as empty text. The CString is built
// from c_str(), so an embedded NUL ends the result.
CString AnsiOf(BSTR text) { return CString(kelo::text::FromUtf16(std::u16string_view(text, SysStringLen(text))).c_str()); }

bool HasXmlExtension(const CString& path) {
  // The table entries are upper case and carry the dot, so the extension is folded first: ".vsf"
  // becomes ".VSF" and matches the second entry.
  const std::string extension = kelo::text::ToUpperAnsi(CPathName(path.GetString()).GetExtension().GetString());
  for (const char* candidate : kXmlExtensions)
    if (extension == candidate) return true;
  return false;
}

// Recognition only reads: a document that may not be written is still one.
bool IsStorageDocument(const CString& path) {
  CFileXml document(std::make_unique<CXmlPlainFile>());
  document.SetReadOnly(true);
  // IsStorageDocument answers with an HRESULT, so it is compared with S_OK: S_FALSE would pass a
  // SUCCEEDED test and let a foreign XML file through.
  return SUCCEEDED(document.Open(path.GetString())) && document.IsStorageDocument() == S_OK;
}

// Both callers pass a temporary CKeloStorage that is gone once their return statement ends, so the
// pointer handed out needs a reference of its own. A storage that could not be opened or created
// arrives here as invalid and becomes E_FAIL.
HRESULT HandOut(const CKeloStorage& storage, IDispatch** out) {
  if (!storage.IsValid()) return E_FAIL;
  *out = storage.GetDispatch();
  (*out)->AddRef();
  return S_OK;
}

// QueryInterface already adds the caller's reference, so there is no AddRef here; the CComPtr
// still drops its own.
HRESULT HandOut(const CComPtr<CComStorageXml>& storage, IDispatch** out) {
  return storage->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
}

}  // namespace

std::span<const DispatchMember<CComEngineFileSystem>> CComEngineFileSystem::DispatchMembers() {
  using E = CComEngineFileSystem;
  // The table is built on the first call and is static, so the span returned stays valid after the
  // function ends. The handlers read c[0], c[1] and so on in the order of the listed parameter
  // types.
  static const auto members = kelo::engines::WithEngineMembers<E>({
      {u"OpenStorage", DISPID_FILESYSTEM_OPEN_STORAGE, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](E& e, DispatchCall& c) {
         // The type and a null pointer are set before the call because the method writes straight
         // into the VARIANT. After a failure it holds a null VT_DISPATCH, which can be cleared
         // without releasing anything.
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = nullptr;
         return e.OpenStorage(c[0].bstrVal, c[1].ulVal, &c.result->pdispVal);
       }},
      {u"CreateStorage", DISPID_FILESYSTEM_CREATE_STORAGE, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](E& e, DispatchCall& c) {
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = nullptr;
         return e.CreateStorage(c[0].bstrVal, c[1].ulVal, &c.result->pdispVal);
       }},
      {u"OpenStorageExt", DISPID_FILESYSTEM_OPEN_STORAGE_EXT, DISPATCH_METHOD, {VT_VARIANT, VT_UI4, VT_UI4},
       [](E& e, DispatchCall& c) {
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = nullptr;
         return e.OpenStorageExt(c[0], c[1].ulVal, c[2].ulVal, &c.result->pdispVal);
       }},
      {u"CreateStorageExt", DISPID_FILESYSTEM_CREATE_STORAGE_EXT, DISPATCH_METHOD, {VT_VARIANT, VT_UI4, VT_UI4},
       [](E& e, DispatchCall& c) {
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = nullptr;
         return e.CreateStorageExt(c[0], c[1].ulVal, c[2].ulVal, &c.result->pdispVal);
       }},
      {u"GetFileType", DISPID_FILESYSTEM_GET_FILE_TYPE, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) {
         c.result->vt = VT_UI4;
         return e.GetFileType(c[0], &c.result->ulVal);
       }},
  });
  return members;
}

// IEngine.

HRESULT CComEngineFileSystem::put_LocaleID(ULONG LocaleID) {
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineFileSystem::get_LocaleID(ULONG* LocaleID) {
  if (!LocaleID) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineFileSystem::SetNoticeObject(IDispatch* NoticeObject) {
  if (!NoticeObject) return E_INVALIDARG;
  return Guard([&] {
    CComPtr<IStream> stream;
    // The query runs before notice_lock_ is taken, so this call into the caller's object is not
    // made under the lock. An object without IStream leaves stream null, which drops the earlier
    // notice target and still returns S_OK.
    NoticeObject->QueryInterface(&stream);
    kelo::MutexLock hold(notice_lock_);
    notice_ = stream;
    return S_OK;
  });
}

HRESULT CComEngineFileSystem::BootUp() { return S_OK; }
HRESULT CComEngineFileSystem::ShutDown() { return S_OK; }
HRESULT CComEngineFileSystem::Maintenance() { return E_NOTIMPL; }
HRESULT CComEngineFileSystem::CheckUp(VARIANT*) { return E_NOTIMPL; }

// IEngineFileSystem.

HRESULT CComEngineFileSystem::OpenStorage(BSTR Filename, ULONG AccessMode, IDispatch** Storage) {
  if (!Storage) return E_INVALIDARG;
  *Storage = nullptr;
  HRESULT hr = Guard([&] { return OpenPath(Filename, AccessMode, Storage); });
  // Success codes pass through unchanged. E_INVALIDARG is kept for a missing out pointer; a bad
  // path or an unreadable file gives E_FAIL.
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComEngineFileSystem::OpenPath(BSTR path, ULONG mode, IDispatch** storage) {
  // A null BSTR counts as an empty string, so both are refused alike before the path is
  // dereferenced further on.
  if (!path || !*path) return E_FAIL;
  // The first kind that recognises the file decides.
  if (CVariosoftRecognizer::IsDocumentationFile(path)) return CVariosoftRecognizer::Open(path, mode, storage);

  const CString ansi = AnsiOf(path);
  // The name test comes first, so files with other extensions are not parsed as XML here. An .xml
  // file that is no storage document falls through to the compound file check below.
  if (HasXmlExtension(ansi) && IsStorageDocument(ansi)) {
    CComPtr<CComStorageXml> xml = MakeComObject<CComStorageXml>();
    if (!xml || FAILED(xml->OpenFile(path, mode))) return E_FAIL;
    return HandOut(xml, storage);
  }

  if (FAILED(StgIsStorageFile(path))) return E_FAIL;
  return HandOut(CKeloStorage::OpenFile(static_cast<LPCOLESTR>(path), mode), storage);
}

HRESULT CComEngineFileSystem::CreateStorage(BSTR Filename, ULONG AccessMode, IDispatch** Storage) {
  if (!Storage) return E_INVALIDARG;
  *Storage = nullptr;
  HRESULT hr = Guard([&] { return CreatePath(Filename, AccessMode, Storage); });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComEngineFileSystem::CreatePath(BSTR path, ULONG mode, IDispatch** storage) {
  if (!path || !*path) return E_FAIL;
  const CString ansi = AnsiOf(path);
  // The outcome of this call is not looked at; the folder test below decides instead, so a folder
  // that was already there is fine. A path whose folder part comes back empty is refused.
  CFileHelpers::CreateFolderPath(ansi.GetString(), true);
  const CString folder = CPathName(ansi.GetString()).GetFolder();
  if (folder.IsEmpty() || !CFileHelpers::FolderExists(folder.GetString())) return E_FAIL;
  return HandOut(CKeloStorage::CreateFile(static_cast<LPCOLESTR>(path), mode), storage);
}

HRESULT CComEngineFileSystem::OpenStorageExt(VARIANT FilenameOrContainer, ULONG AccessMode, ULONG KeloFileType,
                                             IDispatch** Storage) {
  if (!Storage) return E_INVALIDARG;
  *Storage = nullptr;
  HRESULT hr = Guard([&] {
    // KeloFileType matters just for the container kind. With other values the argument must be a
    // plain VT_BSTR, and OpenPath still picks the kind from the file; a VT_BYREF string is
    // refused.
    if (KeloFileType == kFileTypeXmlContainer) {
      CComPtr<CComStorageXml> xml = MakeComObject<CComStorageXml>();
      if (!xml || FAILED(xml->OpenContainer(&FilenameOrContainer, AccessMode))) return E_FAIL;
      return HandOut(xml, Storage);
    }
    if (FilenameOrContainer.vt == VT_BSTR) return OpenPath(FilenameOrContainer.bstrVal, AccessMode, Storage);
    return E_FAIL;
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComEngineFileSystem::CreateStorageExt(VARIANT FilenameOrContainer, ULONG AccessMode, ULONG KeloFileType,
                                               IDispatch** Storage) {
  if (!Storage) return E_INVALIDARG;
  *Storage = nullptr;
  HRESULT hr = Guard([&] {
    if (KeloFileType == kFileTypeXmlContainer) {
      CComPtr<CComStorageXml> xml = MakeComObject<CComStorageXml>();
      // CreateContainer takes no access mode, so AccessMode has an effect here just when a path is
      // created.
      if (!xml || FAILED(xml->CreateContainer(&FilenameOrContainer))) return E_FAIL;
      return HandOut(xml, Storage);
    }
    if (FilenameOrContainer.vt == VT_BSTR) return CreatePath(FilenameOrContainer.bstrVal, AccessMode, Storage);
    return E_FAIL;
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComEngineFileSystem::GetFileType(VARIANT, ULONG* KeloFileType) {
  return KeloFileType ? E_FAIL : E_INVALIDARG;
}

HRESULT CComEngineFileSystem::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineFileSystem>(riid);
}

}  // namespace kelo::filesystem
