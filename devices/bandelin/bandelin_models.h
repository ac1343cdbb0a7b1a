// The Bandelin Trison, read over a polled socket or from the log files of a
// removable drive, as rows of the module kit with what the shell adds; and
// the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::bandelin {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceBandelinGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_bandelin_generic"),
                                          &kelo::devices::bandelin::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::bandelin
