// The Faro autoclaves, each read by its own parser over a serial line or a
// socket, as rows of the module kit with what the shell adds; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::faro {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceFaroGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_faro_generic"),
                                          &kelo::devices::faro::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::faro
