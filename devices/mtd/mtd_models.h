// The MTD washer-disinfector, read over a serial line or a socket, as a row
// of the module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::mtd {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceMtdGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_mtd_generic"),
                                          &kelo::devices::mtd::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::mtd
