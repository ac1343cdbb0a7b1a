// CComDeviceMelagGeneric: the one COM class of the Melag device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/melag/melag_ids.h"
#include "devices/melag/melag_models.h"

namespace kelo::devices::melag {

class CComDeviceMelagGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceMelagGeneric, IDeviceMelagGeneric,
                                                                       &kelo::devices::melag::ModelTable> {};

}  // namespace kelo::devices::melag
