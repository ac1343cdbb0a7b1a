// The device_getinge_generic module: the Getinge device class, its string
// table and the store manager of its device sections.
#include "devices/getinge/com_device_getinge_generic.h"

namespace kelo::devices::getinge {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceGetingeGeneric, CComDeviceGtGeneric);

}  // namespace kelo::devices::getinge
