// The Systec autoclaves in three families (Cat and Pcs over a serial line or
// a socket, Opc over OPC UA) as rows of the module kit with what the shell
// adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::systec {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceSystecGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_systec_generic"),
                                          &kelo::devices::systec::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::systec
