// The Dentares autoclaves of the Sirona family (see
// module_shell/sirona/sirona_family.h) as rows; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::dentares {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceDentaresGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_dentares_generic"),
                                          &kelo::devices::dentares::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::dentares
