// The KaVo autoclaves of the Sirona family (see
// module_shell/sirona/sirona_family.h) as rows; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::kavo {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceKavoGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_kavo_dental_gmbh_generic"),
                                          &kelo::devices::kavo::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::kavo
