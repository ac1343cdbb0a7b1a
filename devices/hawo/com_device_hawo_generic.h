// CComDeviceHawoGeneric: the one COM class of the Hawo device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/hawo/hawo_ids.h"
#include "devices/hawo/hawo_models.h"
#include "devices/module_kit/kit_com_device.h"

namespace kelo::devices::hawo {

class CComDeviceHawoGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceHawoGeneric, IDeviceHawoGeneric,
                                                                       &kelo::devices::hawo::ModelTable> {};

}  // namespace kelo::devices::hawo
