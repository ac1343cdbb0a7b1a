// The one Castellini autoclave, of the family the Cefla, Castellini and Anthos
// modules share, as a row of the module kit; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::castellini {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceCastelliniGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_castellini_generic"),
                                          &kelo::devices::castellini::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::castellini
