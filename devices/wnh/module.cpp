// The device_wnh_generic module: the W&H device class, its string table
// and the store manager of its device sections.
#include "devices/wnh/com_device_wnh_generic.h"

namespace kelo::devices::wnh {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceWnhGeneric, CComDeviceWhGeneric);

}  // namespace kelo::devices::wnh
