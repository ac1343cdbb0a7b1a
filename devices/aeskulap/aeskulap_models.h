// The Aesculap autoclaves VACUMAX JA300 and STERIMAX JA200, reached over a
// serial line or a socket and told apart by their parsers, as rows of the
// module kit with what the shell adds; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::aeskulap {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceAeskulapGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_aeskulap_generic"),
                                          &kelo::devices::aeskulap::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::aeskulap
