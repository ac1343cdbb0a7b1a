// The GERL Dental GERLoCLAV autoclave, which leaves its cycle reports as
// HTML files in a folder, as rows of the module kit with what the shell adds;
// and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::gerl_dental {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceGerlGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_gerl_dental_generic"),
                                          &kelo::devices::gerl_dental::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::gerl_dental
