// The Vavevovizu model, the trophon 2 (filed as a washer-disinfector), read
// over the network, as a row of the module kit with what the shell adds; and
// the module's COM class, which hands Control to the parser.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::vavevovizu {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceVavevovizuGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_vavevovizu_generic"),
                                          &kelo::devices::vavevovizu::ModelTable, kelo::devices::shell::kForwardControl>;

}  // namespace kelo::devices::vavevovizu
