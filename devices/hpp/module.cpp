// The device_hpp_generic module: the H+P device class, its string table
// and the store manager of its device sections.
#include "devices/hpp/com_device_hpp_generic.h"

namespace kelo::devices::hpp {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceHppGeneric, CComDeviceHplGeneric);

}  // namespace kelo::devices::hpp
