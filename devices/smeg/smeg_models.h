// The SMEG B-One autoclave and WD washer-disinfector as rows of the module
// kit; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::smeg {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceSmegGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_smeg_generic"),
                                          &kelo::devices::smeg::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::smeg
