// The device_sirona_generic module: the Sirona device class, its string
// table and the store manager of its device sections.
#include "devices/sirona/com_device_sirona_generic.h"

namespace kelo::devices::sirona {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceSironaGeneric, CComDeviceSironaGeneric);

}  // namespace kelo::devices::sirona
