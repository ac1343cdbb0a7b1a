// CComStorageVariosoftEnumStatPropStg: the property ids of one element of
// a documentation file's tree in ascending order; the end answers E_FAIL.
#pragma once

#include <span>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/stg/property_storage.h"
#include "storage/filesystem/file_vario.h"
#include "storage/filesystem/variosoft_ids.h"

namespace kelo::filesystem {

class CComStorageVariosoftEnumStatPropStg
    : public ComObject<
          kelo::com::DispatchImpl<CComStorageVariosoftEnumStatPropStg, IStorageVariosoftEnumStatPropStg>,
          IEnumSTATPROPSTG> {
 public:
  CComStorageVariosoftEnumStatPropStg() = default;
  // The file is held so that the ids stay those of a loaded file.
  CComStorageVariosoftEnumStatPropStg(std::vector<PROPID> ids, kelo::corelib::CManagedObjectPtr<CFileVario> file)
      : ids_(std::move(ids)), file_(std::move(file)) {}

  static std::span<const kelo::com::DispatchMember<CComStorageVariosoftEnumStatPropStg>> DispatchMembers() {
    return {};
  }

  HRESULT Next(ULONG celt, STATPROPSTG* rgelt, ULONG* pceltFetched) override {
    if (celt != 1 || !rgelt) return E_INVALIDARG;
    *rgelt = STATPROPSTG{};
    if (position_ >= ids_.size()) return E_FAIL;
    rgelt->propid = ids_[position_++];
    rgelt->vt = VT_EMPTY;
    if (pceltFetched) *pceltFetched = 1;
    return S_OK;
  }
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATPROPSTG**) override { return E_NOTIMPL; }

 private:
  std::vector<PROPID> ids_;
  kelo::corelib::CManagedObjectPtr<CFileVario> file_;
  std::size_t position_ = 0;
};

}  // namespace kelo::filesystem
