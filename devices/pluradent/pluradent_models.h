// The two PluLine devices of Pluradent (an Entrhal sealer and a Faro Nisea
// autoclave), both over a serial line or a socket, as rows of the module kit
// with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::pluradent {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDevicePluradentGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_pluradent_generic"),
                                          &kelo::devices::pluradent::ModelTable,
                                          kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::pluradent
