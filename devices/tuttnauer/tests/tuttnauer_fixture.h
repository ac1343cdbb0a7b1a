// The Tuttnauer module's tests run on the kit's module fixture.
#pragma once

#include "devices/module_kit/testing/module_fixture.h"
#include "devices/tuttnauer/com_device_tuttnauer_generic.h"

using TuttnauerFixture = kelo::devices::kit::testing::ModuleFixture<
    kelo::devices::tuttnauer::CComDeviceTuttnauerGeneric>;
