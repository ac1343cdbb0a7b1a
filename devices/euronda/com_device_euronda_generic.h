// CComDeviceEurondaGeneric: the one COM class of the Euronda device module;
// the device storage's model decides which device it stands for.
#pragma once

#include "devices/euronda/euronda_ids.h"
#include "devices/euronda/euronda_models.h"
#include "devices/module_kit/kit_com_device.h"

class CComDeviceEurondaGeneric : public kelo::devices::kit::CKitComDevice<CComDeviceEurondaGeneric, IDeviceEurondaGeneric,
                                                                          &kelo::devices::euronda::ModelTable> {};
