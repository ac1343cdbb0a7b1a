// CComDeviceHolznerGeneric: the one COM class of the Holzner device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/holzner/holzner_ids.h"
#include "devices/holzner/holzner_models.h"

namespace kelo::devices::holzner {

class CComDeviceHolznerGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceHolznerGeneric, IDeviceHolznerGeneric,
                                                                       &kelo::devices::holzner::ModelTable> {};

}  // namespace kelo::devices::holzner
