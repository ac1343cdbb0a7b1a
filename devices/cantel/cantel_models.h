// The Cantel endoSTORE drying cabinet, whose history files ("*.his") the
// file transport hands to the EndoStore parser, as a row of the module kit;
// and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::cantel {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceCantelGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_cantel_generic"),
                                          &kelo::devices::cantel::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::cantel
