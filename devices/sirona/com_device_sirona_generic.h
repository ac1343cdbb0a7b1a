// CComDeviceSironaGeneric: the one COM class of the Sirona device module;
// the device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/sirona/sirona_ids.h"
#include "devices/sirona/sirona_models.h"

namespace kelo::devices::sirona {

class CComDeviceSironaGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceSironaGeneric, IDeviceSironaGeneric,
                                                                         &kelo::devices::sirona::ModelTable> {};

}  // namespace kelo::devices::sirona
