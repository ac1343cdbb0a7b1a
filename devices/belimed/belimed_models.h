// The Belimed devices in three families (the washers read by expressions,
// the ICS 8535 machines read from CSV files, and the Sauter containers on a
// link or a removable drive) as rows of the module kit with what the shell
// adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::belimed {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceBelimedGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_belimed_generic"),
                                          &kelo::devices::belimed::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::belimed
