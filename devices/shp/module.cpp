// The device_shp_generic module: the SHP device class, its string table
// and the store manager of its device sections.
#include "devices/shp/com_device_shp_generic.h"

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceShpGeneric, CComDeviceShpGeneric);
