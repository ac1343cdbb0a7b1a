// CComDeviceGtGeneric: the one COM class of the Getinge device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/getinge/getinge_ids.h"
#include "devices/getinge/getinge_models.h"
#include "devices/module_kit/kit_com_device.h"

namespace kelo::devices::getinge {

class CComDeviceGtGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceGtGeneric, IDeviceGtGeneric,
                                                                     &kelo::devices::getinge::ModelTable> {};

}  // namespace kelo::devices::getinge
