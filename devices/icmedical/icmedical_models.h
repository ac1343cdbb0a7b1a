// The IC Medical washer-disinfectors (HD 450 Injection and HYG 5), read over
// a socket polled by the HD 450 protocol, as rows of the module kit with what
// the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::icmedical {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceIcMedicalGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_icmedical_generic"),
                                          &kelo::devices::icmedical::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::icmedical
