// The AT-OS AWD washer-disinfector, reached over a serial line or a socket,
// as rows of the module kit with what the shell adds; and the module's COM
// class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::atos {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceAtOsGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_atos_generic"),
                                          &kelo::devices::atos::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::atos
