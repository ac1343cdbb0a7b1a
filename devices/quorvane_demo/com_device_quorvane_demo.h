// CComDeviceQuorvaneDemo: the one COM class of the demonstration device
// module; the device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/quorvane_demo/quorvane_demo_ids.h"
#include "devices/quorvane_demo/quorvane_demo_models.h"

namespace kelo::devices::quorvane_demo {

class CComDeviceQuorvaneDemo : public kelo::devices::kit::CKitComDevice<CComDeviceQuorvaneDemo, IDeviceQuorvaneDemo,
                                                                      &kelo::devices::quorvane_demo::ModelTable> {};

}  // namespace kelo::devices::quorvane_demo
