// The device_sirona_generic module: the Sirona device class, its string
// table and the store manager of its device sections.
#include "devices/sirona/com_device_sirona_generic.h"

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceSironaGeneric, CComDeviceSironaGeneric);
