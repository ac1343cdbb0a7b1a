#include "devices/zared/com_device_zared_generic.h"

#include "devices/zared/zared_model_table.h"

namespace kelo::devices::zared {

std::span<const DeviceModelEntry> CComDeviceZaredGeneric::GetModelTable() {
  return kelo::devices::zared::ModelTable();
}

}  // namespace kelo::devices::zared
