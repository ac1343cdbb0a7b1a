// CComDeviceShpGeneric: the one COM class of the SHP device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/shp/shp_ids.h"
#include "devices/shp/shp_models.h"

namespace kelo::devices::shp {

class CComDeviceShpGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceShpGeneric, IDeviceShpGeneric,
                                                                       &kelo::devices::shp::ModelTable> {};

}  // namespace kelo::devices::shp
