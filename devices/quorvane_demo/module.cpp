// The device_quorvane_demo module: the demonstration device class, its
// string table and the store manager of its device sections.
#include "devices/quorvane_demo/com_device_quorvane_demo.h"

namespace kelo::devices::quorvane_demo {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceQuorvaneDemo, CComDeviceQuorvaneDemo);

}  // namespace kelo::devices::quorvane_demo
