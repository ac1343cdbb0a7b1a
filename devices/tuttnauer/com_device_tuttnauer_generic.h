// CComDeviceTuttnauerGeneric: the one COM class of the Tuttnauer device module; the
// device storage's model decides which device it stands for.
#pragma once

#include "devices/module_kit/kit_com_device.h"
#include "devices/tuttnauer/tuttnauer_ids.h"
#include "devices/tuttnauer/tuttnauer_models.h"

namespace kelo::devices::tuttnauer {

class CComDeviceTuttnauerGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceTuttnauerGeneric, IDeviceTuttnauerGeneric,
                                                                       &kelo::devices::tuttnauer::ModelTable> {};

}  // namespace kelo::devices::tuttnauer
