// CComDeviceEurondaGeneric: the one COM class of the Euronda device module;
// the device storage's model decides which device it stands for.
#pragma once

#include "devices/euronda/euronda_ids.h"
#include "devices/euronda/euronda_models.h"
#include "devices/module_kit/kit_com_device.h"

namespace kelo::devices::euronda {

class CComDeviceEurondaGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceEurondaGeneric, IDeviceEurondaGeneric,
                                                                          &kelo::devices::euronda::ModelTable> {};

}  // namespace kelo::devices::euronda
