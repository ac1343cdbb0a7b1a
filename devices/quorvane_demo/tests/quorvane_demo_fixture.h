// The demonstration module's tests run on the kit's module fixture.
#pragma once

#include "devices/module_kit/testing/module_fixture.h"
#include "devices/quorvane_demo/com_device_quorvane_demo.h"

using QuorvaneDemoFixture = kelo::devices::kit::testing::ModuleFixture<
    kelo::devices::quorvane_demo::CComDeviceQuorvaneDemo>;

namespace kelo::devices::quorvane_demo::testing {

// The model tests expect this id in the catalogue's first row, without the demonstration bit 0x20
// in its file parameters.
inline constexpr const char *kGeneric =
    "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}";
inline constexpr const char *kProfitronic =
    "{9F50C767-0648-497F-93C3-B2F9B4314CC0}";
// Compared as text with the model type in a filed record, so braces and capitals count.
inline constexpr const char *kPs = "{53BB103E-89D3-4462-B678-62AAB3EF39B7}";

} // namespace kelo::devices::quorvane_demo::testing
