// The ulrich tourniquets (KARIBA and ASSUAN), read by the Ulrich expression
// parser over a serial line or a socket, without sensors or display, as rows
// of the module kit; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::ulrich {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceUlrichGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_ulrich_generic"),
                                          &kelo::devices::ulrich::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::ulrich
