// CComStorageVariosoftProperties: one attribute set (by format id) of one
// element of a documentation file's tree. Reading only, one property at a
// time and by property id.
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

class CComStorageVariosoftProperties
    : public ComObject<kelo::com::DispatchImpl<CComStorageVariosoftProperties, IStorageVariosoftProperties>,
                       IPropertyStorage, ISupportErrorInfo, kelo::com::ConnectionPointContainerImpl> {
 public:
  CComStorageVariosoftProperties() = default;
  CComStorageVariosoftProperties(const FMTID& fmtid, std::u16string name, kelo::corelib::CManagedObjectPtr<CFileVario> file)
      : fmtid_(fmtid), name_(std::move(name)), file_(std::move(file)) {}

  static std::span<const kelo::com::DispatchMember<CComStorageVariosoftProperties>> DispatchMembers() {
    return {};
  }

  HRESULT ReadMultiple(ULONG cpspec, const PROPSPEC rgpspec[], PROPVARIANT rgpropvar[]) override;
  HRESULT WriteMultiple(ULONG, const PROPSPEC[], const PROPVARIANT[], PROPID) override { return E_NOTIMPL; }
  HRESULT DeleteMultiple(ULONG, const PROPSPEC[]) override { return E_NOTIMPL; }
  HRESULT ReadPropertyNames(ULONG, const PROPID[], LPOLESTR[]) override { return E_NOTIMPL; }
  HRESULT WritePropertyNames(ULONG, const PROPID[], const LPOLESTR[]) override { return E_NOTIMPL; }
  HRESULT DeletePropertyNames(ULONG, const PROPID[]) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT Enum(IEnumSTATPROPSTG** ppenum) override;
  HRESULT SetTimes(const FILETIME*, const FILETIME*, const FILETIME*) override { return E_NOTIMPL; }
  HRESULT SetClass(REFCLSID) override { return E_NOTIMPL; }
  HRESULT Stat(STATPROPSETSTG*) override { return E_NOTIMPL; }

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  FMTID fmtid_ = GUID_NULL;
  std::u16string name_;
  kelo::corelib::CManagedObjectPtr<CFileVario> file_;
};

}  // namespace kelo::filesystem

namespace kelo::filesystem::vario {

// An attribute as a property value: a one-dimensional array of texts or of
// VARIANTs becomes the vector of the same elements; any other array fails.
// The source is emptied.
HRESULT ToPropertyValue(VARIANT& source, PROPVARIANT& out);

}  // namespace kelo::filesystem::vario
