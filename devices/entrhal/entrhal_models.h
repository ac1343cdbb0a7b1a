// The Entrhal sealers in two families (the Seal models read by the Entrhal
// sealer parser, and the EM 20 N polled over the Jumo Dira protocol), both
// over a serial line or a socket, as rows of the module kit with what the
// shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::entrhal {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceEntrhalGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_entrhal_generic"),
                                          &kelo::devices::entrhal::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::entrhal
