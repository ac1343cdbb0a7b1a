// The device_hawo_generic module: the Hawo device class, its string table
// and the store manager of its device sections.
#include "devices/hawo/com_device_hawo_generic.h"

namespace kelo::devices::hawo {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceHawoGeneric, CComDeviceHawoGeneric);

}  // namespace kelo::devices::hawo
