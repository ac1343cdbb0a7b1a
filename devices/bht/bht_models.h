// The BHT Innova washer-disinfectors in three families (read by the BHT
// generic, ancient and XML parsers), over a serial line whose parameters
// the user may change, or a socket, as rows of the module kit; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::bht {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceBhtGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_bht_generic"),
                                          &kelo::devices::bht::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::bht
