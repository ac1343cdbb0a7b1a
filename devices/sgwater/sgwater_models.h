// The SG Wasser water-treatment units (euROClear, LSE 200, VUR 400) as rows
// of the module kit with what the shell adds; and the module's COM class,
// which hands Control to the parser.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::sgwater {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceSgWaterGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_sgwater_generic"),
                                          &kelo::devices::sgwater::ModelTable, kelo::devices::shell::kForwardControl>;

}  // namespace kelo::devices::sgwater
