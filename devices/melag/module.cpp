// The device_melag_generic module: the Melag device class, its string table
// and the store manager of its device sections.
#include "devices/melag/com_device_melag_generic.h"

namespace kelo::devices::melag {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceMelagGeneric, CComDeviceMelagGeneric);

}  // namespace kelo::devices::melag
