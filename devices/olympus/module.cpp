// The device_olympus_generic module: the Olympus device class, its string
// table and the store manager of its device sections.
#include "devices/olympus/com_device_olympus_generic.h"

namespace kelo::devices::olympus {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceOlympusGeneric, CComDeviceOlympusGeneric);

}  // namespace kelo::devices::olympus
