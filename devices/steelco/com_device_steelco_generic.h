// CComDeviceSteelCoGeneric: the one COM class of the SteelCo device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/steelco/steelco_ids.h"
#include "devices/steelco/steelco_models.h"

namespace kelo::devices::steelco {

class CComDeviceSteelCoGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceSteelCoGeneric, IDeviceSteelCoGeneric,
                                                                       &kelo::devices::steelco::ModelTable> {};

}  // namespace kelo::devices::steelco
