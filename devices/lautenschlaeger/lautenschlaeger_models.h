// The autoclaves of Lautenschläger's "Blaue Serie", read from files, as rows of
// the module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::lautenschlaeger {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceLautenschlaegerGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_lautenschlaeger_generic"),
                                          &kelo::devices::lautenschlaeger::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::lautenschlaeger
