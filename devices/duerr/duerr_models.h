// The Dürr Dental models: the Hygopac Plus and View sealers and the
// Hygoclave 90 and 50 autoclaves, as rows of the module kit with what the
// shell adds; and the module's COM class, which hands Control to the parser.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::duerr {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceDuerrGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_duerr_generic"),
                                          &kelo::devices::duerr::ModelTable, kelo::devices::shell::kForwardControl>;

}  // namespace kelo::devices::duerr
