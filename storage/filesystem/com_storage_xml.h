// CComStorageXml: an XML storage document used as a storage. The document
// is read into a working storage (a temporary compound file); clients work
// on that tree, and a commit of this root writes the tree back as XML.
//
// The tree is written back only when it differs from what was last read or
// written (record files may be hashed, so an unchanged document keeps its
// bytes), never for a read-only document, and never for a document whose
// load had to skip something (writing would lose what was skipped): a
// commit of a changed tree that may not be written answers
// STG_E_ACCESSDENIED, so that nobody takes the change for kept.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/stg/storage.h"
#include "storage/filesystem/file_xml.h"
#include "storage/filesystem/filesystem_interfaces.h"

namespace kelo::filesystem {

class CComStorageXml : public ComObject<kelo::com::DispatchImpl<CComStorageXml, IStorageXml>, IStorage,
                                        ISupportErrorInfo, kelo::com::ConnectionPointContainerImpl> {
 public:
  CComStorageXml() = default;
  ~CComStorageXml() override;

  static std::span<const kelo::com::DispatchMember<CComStorageXml>> DispatchMembers();

  // Called by the engine only, once, right after creation.
  HRESULT OpenFile(LPCOLESTR path, ULONG mode);
  HRESULT OpenContainer(const VARIANT* container, ULONG mode);
  HRESULT CreateContainer(const VARIANT* container);
  HRESULT Close();

  // IDispatch: what this root does not answer itself goes to the working storage.
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, UINT* arg_err) override;

  // IKeloStorage
  HRESULT CreateStorage(BSTR Name, ULONG Flags, IDispatch** Storage) override;
  HRESULT CreateStream(BSTR Name, ULONG Flags, IDispatch** Stream) override;
  HRESULT CreateProperty(ULONG Id, ULONG Flags, IDispatch** Property) override;
  HRESULT GetStorage(BSTR Name, ULONG Flags, IDispatch** Storage) override;
  HRESULT GetStream(BSTR Name, ULONG Flags, IDispatch** Stream) override;
  HRESULT GetProperty(ULONG Id, ULONG Flags, IDispatch** Property) override;
  HRESULT GetStorageEnumerator(IDispatch** StorageEnumerator) override;
  HRESULT GetStreamEnumerator(IDispatch** StreamEnumerator) override;
  HRESULT GetPropertyEnumerator(IDispatch** PropertyEnumerator) override;
  HRESULT RemoveStorage(BSTR Name) override;
  HRESULT RemoveStream(BSTR Name) override;
  HRESULT RemoveProperty(ULONG Id) override;
  HRESULT SetClass(BSTR Class) override;
  HRESULT GetClass(BSTR* Class) override;
  HRESULT GetParent(IDispatch** Parent) override;
  HRESULT GetChildCount(ULONG* Childs) override;
  HRESULT Copy(IDispatch* Storage) override;
  HRESULT GetName(BSTR* Name) override;
  HRESULT GetPath(BSTR* Path) override;
  HRESULT NotifyClients(ULONG Type, IDispatch* Child) override;
  HRESULT Commit() override;
  HRESULT Revert() override;  // also IStorage::Revert
  HRESULT GetPropertyEnumeratorExt(IDispatch** PropertyEnumerator, BSTR Sps) override;
  HRESULT CopyExt(IDispatch* Storage, ULONG Flags) override;
  // IStorageXml
  HRESULT SetFlags(ULONG Flags) override;

  // IStorage: only CopyTo (and Revert) are offered.
  HRESULT CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream**) override;
  HRESULT OpenStream(const OLECHAR*, void*, DWORD, DWORD, IStream**) override;
  HRESULT CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage**) override;
  HRESULT OpenStorage(const OLECHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) override;
  HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) override;
  HRESULT MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override;
  HRESULT Commit(DWORD) override;
  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG**) override;
  HRESULT DestroyElement(const OLECHAR*) override;
  HRESULT RenameElement(const OLECHAR*, const OLECHAR*) override;
  HRESULT SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) override;
  HRESULT SetClass(REFCLSID) override;
  HRESULT SetStateBits(DWORD, DWORD) override;
  HRESULT Stat(STATSTG*, DWORD) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  static bool IsReadOnlyMode(ULONG mode) { return mode == fsafSingleReader || mode == fsafMultiReader; }
  HRESULT AttachContainer(const VARIANT* container);
  bool TakeLoaded(kelo::corelib::CKeloStorage loaded);
  template <class F>
  HRESULT Forward(F&& call);

  std::unique_ptr<CFileXml> document_;
  kelo::corelib::CKeloStorage working_;
  CComPtr<IStream> container_;
  CString name_;
  ULONG flags_ = fsxfNone;
  std::vector<BYTE> written_;  // digest of the document as last read or written
};

}  // namespace kelo::filesystem
