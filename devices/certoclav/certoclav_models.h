// The CertoClav Steri24 autoclave in its two variants, one that leaves its
// reports as files and one reached over a serial line or a socket, as rows of
// the module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::certoclav {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceCertoClavGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_certoclav_generic"),
                                          &kelo::devices::certoclav::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::certoclav
