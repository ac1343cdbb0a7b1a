// CComStorageVariosoft: one element of a documentation file's tree as a
// read-only structured storage. Every element made from one file shares
// its reader; the file stays open while any of them lives.
#pragma once

#include <span>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/stg/property_storage.h"
#include "storage/filesystem/file_vario.h"
#include "storage/filesystem/variosoft_ids.h"

namespace kelo::filesystem {

class CComStorageVariosoft
    : public ComObject<kelo::com::DispatchImpl<CComStorageVariosoft, IStorageVariosoft>, IStorage,
                       IPropertySetStorage, ISupportErrorInfo, kelo::com::ConnectionPointContainerImpl> {
 public:
  // A root without a file until Open.
  CComStorageVariosoft() = default;
  CComStorageVariosoft(std::u16string name, kelo::corelib::CManagedObjectPtr<CFileVario> file);

  static std::span<const kelo::com::DispatchMember<CComStorageVariosoft>> DispatchMembers();

  // IStorageVariosoft. A root that holds a file already refuses another.
  HRESULT Open(BSTR Filename) override;
  HRESULT Close() override;

  // IStorage: reading only.
  HRESULT CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream**) override { return E_NOTIMPL; }
  HRESULT OpenStream(const OLECHAR* pwcsName, void*, DWORD, DWORD, IStream** ppstm) override;
  HRESULT CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage**) override { return E_NOTIMPL; }
  HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage*, DWORD, SNB, DWORD, IStorage** ppstg) override;
  HRESULT CopyTo(DWORD, const IID*, SNB, IStorage*) override { return E_NOTIMPL; }
  HRESULT MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override { return E_NOTIMPL; }
  // Every change is refused as it is asked for, so nothing ever waits to be
  // written: a commit has kept all there is.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) override;
  HRESULT DestroyElement(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT RenameElement(const OLECHAR*, const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) override {
    return E_NOTIMPL;
  }
  HRESULT SetClass(REFCLSID) override { return E_NOTIMPL; }
  HRESULT SetStateBits(DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

  // IPropertySetStorage: every format id opens; what it holds is read later.
  HRESULT Create(REFFMTID, const CLSID*, DWORD, DWORD, IPropertyStorage**) override { return E_NOTIMPL; }
  HRESULT Open(REFFMTID rfmtid, DWORD grfMode, IPropertyStorage** ppprstg) override;
  HRESULT Delete(REFFMTID) override { return E_NOTIMPL; }
  HRESULT Enum(IEnumSTATPROPSETSTG**) override { return E_NOTIMPL; }

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  std::u16string name_;  // empty for the root
  kelo::corelib::CManagedObjectPtr<CFileVario> file_;
};

}  // namespace kelo::filesystem
