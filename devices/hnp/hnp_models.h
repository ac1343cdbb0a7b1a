// The HP Medizintechnik models: the VARIOKLAV 65 TC, the EinsLaz
// reverse-osmosis unit and the Hero 65 read over OPC UA, as rows of the
// module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::hnp {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceHnPGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_hnp_generic"),
                                          &kelo::devices::hnp::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::hnp
