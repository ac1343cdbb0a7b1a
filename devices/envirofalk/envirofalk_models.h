// The EnviroFALK reverse-osmosis unit, polled over a socket by the Osmose
// protocol and read by the Osmose parser, with seven sensors, as rows of the
// module kit; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::envirofalk {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceEnviroFalkGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_envirofalk_generic"),
                                          &kelo::devices::envirofalk::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::envirofalk
