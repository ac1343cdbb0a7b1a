// The Sterrad plasma sterilisers of Johnson & Johnson in three families
// (the 100S on a serial line or a socket, the Nx connecting to the system's
// TCP server, the 100 Nx read from its CSV files) as rows of the module kit
// with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::jnj {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceJnJGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_johnson_n_johnson_generic"),
                                          &kelo::devices::jnj::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::jnj
