/*
 * Lists the device module classes registered with the COM category manager and lets each one
 * describe itself. CreateDevicesCollection makes the object and hands it out only after Start has
 * obtained the class enumerator; each Next then moves that enumerator on by one class, so the
 * position is shared by everyone who holds the object.
 */
#include "engines/devices/collection_devices.h"

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/guard.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"

namespace kelo::devices_engine {

using kelo::devices::IDevice3;

HRESULT CComEngineDevicesCollection::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 1;
  return S_OK;
}

HRESULT CComEngineDevicesCollection::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return TYPE_E_ELEMENTNOTFOUND;
}

bool CCollectionDevices::Start() {
  CComPtr<ICatInformation> categories;
  if (FAILED(kelo::com::CreateInstance(CLSID_StdComponentCategoriesMgr, categories)) || !categories) return false;
  const CATID category = kelo::devices::CATID_KeloDeviceModule;
  return SUCCEEDED(categories->EnumClassesOfCategories(1, &category, 0, nullptr, &classes_)) && classes_;
}

// The end of the list and a module that cannot be created both answer E_FAIL. The enumerator has
// already moved on in the second case, so a further call tries the class after it.
HRESULT CCollectionDevices::Next(VARIANT* Description) {
  return kelo::com::Guard([&] {
    if (!classes_) return E_FAIL;
    CLSID clsid{};
    if (classes_->Next(1, &clsid, nullptr) != S_OK) return E_FAIL;
    CComPtr<IDevice3> module;
    if (FAILED(kelo::com::CreateInstance(clsid, module)) || !module) return E_FAIL;
    CComVariant source(static_cast<LONG>(1));
    CComVariant parameters;
    return module->Config(source, parameters, Description);
  });
}

HRESULT CreateDevicesCollection(VARIANT* out) {
  if (out == nullptr) return E_INVALIDARG;
  CComPtr<CCollectionDevices> collection = MakeComObject<CCollectionDevices>();
  if (!collection || !collection->Start()) return E_FAIL;
  // VariantClear reads the old content, so the caller must pass an initialised VARIANT.
  VariantClear(out);
  out->vt = VT_UNKNOWN;
  out->punkVal = static_cast<IEngineDevicesCollection*>(collection.Get());
  out->punkVal->AddRef();
  return S_OK;
}

}  // namespace kelo::devices_engine
