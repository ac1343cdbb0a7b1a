// The device_euronda_generic module: the Euronda device class, its string
// table and the store manager of its device sections.
#include "devices/euronda/com_device_euronda_generic.h"

namespace kelo::devices::euronda {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceEurondaGeneric, CComDeviceEurondaGeneric);

}  // namespace kelo::devices::euronda
