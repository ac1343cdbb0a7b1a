// The Medisafe Pico washer-disinfector as a row of the module kit; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::medisafe {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceMediSafeGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_medisafe_generic"),
                                          &kelo::devices::medisafe::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::medisafe
