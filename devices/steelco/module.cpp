// The device_steelco_generic module: the SteelCo device class, its string table
// and the store manager of its device sections.
#include "devices/steelco/com_device_steelco_generic.h"

namespace kelo::devices::steelco {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceSteelCoGeneric, CComDeviceSteelCoGeneric);

}  // namespace kelo::devices::steelco
