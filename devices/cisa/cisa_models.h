// The CISA 3270 HB autoclave, which reports its cycles as XML files, as rows
// of the module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::cisa {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceCisaGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_cisa_generic"),
                                          &kelo::devices::cisa::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::cisa
