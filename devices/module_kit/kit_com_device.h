// CKitComDevice: the one COM class of a kit module, over the module's model
// table; and KELO_KIT_DEVICE_MODULE, the module's registration (the class
// in the component and device-module categories, the store manager of the
// device sections):
//
//   class CComDeviceHolznerGeneric
//       : public kit::CKitComDevice<CComDeviceHolznerGeneric, IDeviceHolznerGeneric, &holzner::ModelTable> {};
//   KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceHolznerGeneric, CComDeviceHolznerGeneric);
#pragma once

#include <span>

#include "platform/contracts/class_registration.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/com_device_base.h"
#include "devices/framework/store_manager_device.h"
#include "platform/com/module.h"

namespace kelo::devices::kit {

template <class T, class IOwn, std::span<const DeviceModelEntry> (*kModelTable)()>
class CKitComDevice : public CComDeviceBase<T, IOwn> {
 public:
  std::span<const DeviceModelEntry> GetModelTable() override { return kModelTable(); }
};

}  // namespace kelo::devices::kit

#define KELO_KIT_DEVICE_MODULE(identity, ComClass)                                                          \
  namespace {                                                                                              \
  KELO_DEVICE_STORE_MANAGER();                                                                             \
  constexpr CATID kKitModuleCategories[] = {kelo::storage::CATID_KeloComponent,                            \
                                            kelo::devices::CATID_KeloDeviceModule};                        \
  constexpr kelo::com::ClassInfo kKitModuleClasses[] = {                                                   \
      kelo::Registration(identity, kKitModuleCategories, kelo::com::CreateComponent<ComClass>)};           \
  }                                                                                                        \
  KELO_DECLARE_MODULE(kKitModuleClasses)
