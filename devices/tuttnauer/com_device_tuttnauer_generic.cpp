#include "devices/tuttnauer/com_device_tuttnauer_generic.h"

#include "devices/tuttnauer/tuttnauer_models.h"

std::span<const DeviceModelEntry> CComDeviceTuttnauerGeneric::GetModelTable() {
  return kelo::devices::tuttnauer::ModelTable();
}
