// The SciCan devices in four families (the Statim and Bravo autoclaves, the
// Hydrim washer-disinfectors and the Hydrim C51wd read by expressions) as
// rows of the module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::scican {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceSciCanGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_scican_generic"),
                                          &kelo::devices::scican::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::scican
