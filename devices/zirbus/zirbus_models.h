// The Zirbus autoclaves (MDA336 and HST 6x6x6), read by the Zirbus parser
// over a serial line or a socket, with four sensors and a saturated-steam
// evaluation from the chamber pressure, as rows of the module kit; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::zirbus {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceZirbusGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_zirbus_generic"),
                                          &kelo::devices::zirbus::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::zirbus
