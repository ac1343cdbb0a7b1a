// CComDeviceHplGeneric: the one COM class of the H+P device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/hpp/hpp_ids.h"
#include "devices/hpp/hpp_models.h"
#include "devices/module_kit/kit_com_device.h"

namespace kelo::devices::hpp {

class CComDeviceHplGeneric
    : public kelo::devices::kit::CKitComDevice<CComDeviceHplGeneric, IDeviceHplGeneric, &kelo::devices::hpp::ModelTable> {};

}  // namespace kelo::devices::hpp
