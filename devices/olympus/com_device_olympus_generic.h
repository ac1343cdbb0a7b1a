// CComDeviceOlympusGeneric: the one COM class of the Olympus device module;
// the device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/olympus/olympus_ids.h"
#include "devices/olympus/olympus_models.h"

namespace kelo::devices::olympus {

class CComDeviceOlympusGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceOlympusGeneric, IDeviceOlympusGeneric,
                                                                          &kelo::devices::olympus::ModelTable> {};

}  // namespace kelo::devices::olympus
