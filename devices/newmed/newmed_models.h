// The NewMed Kronos autoclaves (B17, B23, S17 and S23) as one model, reached
// over a serial line or a socket, as rows of the module kit with what the
// shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::newmed {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceNewMedGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_newmed_generic"),
                                          &kelo::devices::newmed::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::newmed
