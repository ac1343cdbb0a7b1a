// The device_tuttnauer_generic module: the Tuttnauer device class, its string table
// and the store manager of its device sections.
#include "devices/tuttnauer/com_device_tuttnauer_generic.h"

namespace kelo::devices::tuttnauer {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceTuttnauerGeneric, CComDeviceTuttnauerGeneric);

}  // namespace kelo::devices::tuttnauer
