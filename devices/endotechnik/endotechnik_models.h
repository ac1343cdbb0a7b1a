// The EndoTechnik drying cabinet, whose CSV files are fetched from its FTP
// server, as a row of the module kit with what the shell adds; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::endotechnik {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceEndoTechnikGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_endotechnik_generic"),
                                          &kelo::devices::endotechnik::ModelTable,
                                          kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::endotechnik
