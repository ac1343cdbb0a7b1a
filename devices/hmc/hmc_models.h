// The Hirayama autoclaves (the HICLAVE HV read by the HMC HV parser; the
// HG and the HV (USB) read by the HMC HG parser with even parity on a serial
// line), over a serial line or a socket, as rows of the module kit; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::hmc {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceHmcGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_hmc_generic"),
                                          &kelo::devices::hmc::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::hmc
