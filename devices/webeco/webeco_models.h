// The Webeco autoclaves in three families (the A series, the AV 60 read from
// its printer output, and the Automat V over the Webeco serial protocol) as
// rows of the module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::webeco {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceWebecoGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_webeco_generic"),
                                          &kelo::devices::webeco::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::webeco
