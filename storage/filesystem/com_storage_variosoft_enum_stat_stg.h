// CComStorageVariosoftEnumStatStg: the children of one element of a
// documentation file's tree. Asked for one, the end answers E_FAIL; asked
// for a batch (as child counts do) it answers like any element enumerator.
#pragma once

#include <span>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "storage/filesystem/file_vario.h"
#include "storage/filesystem/variosoft_ids.h"
#include "platform/stg/storage.h"

namespace kelo::filesystem {

class CComStorageVariosoftEnumStatStg
    : public ComObject<kelo::com::DispatchImpl<CComStorageVariosoftEnumStatStg, IStorageVariosoftEnumStatStg>,
                       IEnumSTATSTG> {
 public:
  CComStorageVariosoftEnumStatStg() = default;
  CComStorageVariosoftEnumStatStg(std::u16string name, kelo::corelib::CManagedObjectPtr<CFileVario> file)
      : name_(std::move(name)), file_(std::move(file)) {}

  static std::span<const kelo::com::DispatchMember<CComStorageVariosoftEnumStatStg>> DispatchMembers() {
    return {};
  }

  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATSTG**) override { return E_NOTIMPL; }

 private:
  std::u16string name_;
  kelo::corelib::CManagedObjectPtr<CFileVario> file_;
  ULONG position_ = 0;
};

}  // namespace kelo::filesystem
