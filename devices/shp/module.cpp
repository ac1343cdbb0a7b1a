// The device_shp_generic module: the SHP device class, its string table
// and the store manager of its device sections.
#include "devices/shp/com_device_shp_generic.h"

namespace kelo::devices::shp {

KELO_KIT_DEVICE_MODULE(kelo::devices::kDeviceShpGeneric, CComDeviceShpGeneric);

}  // namespace kelo::devices::shp
