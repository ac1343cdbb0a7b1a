// CComDeviceWhGeneric: the one COM class of the W&H device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/wnh/wnh_ids.h"
#include "devices/wnh/wnh_models.h"

namespace kelo::devices::wnh {

class CComDeviceWhGeneric
    : public kelo::devices::kit::CKitComDevice<CComDeviceWhGeneric, IDeviceWhGeneric, &kelo::devices::wnh::ModelTable> {
};

}  // namespace kelo::devices::wnh
