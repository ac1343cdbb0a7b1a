// The device_holzner_generic module: the Holzner device class, its string table
// and the store manager of its device sections.
#include "devices/holzner/com_device_holzner_generic.h"

namespace kelo::devices::holzner {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceHolznerGeneric, CComDeviceHolznerGeneric);

}  // namespace kelo::devices::holzner
