// The KSG autoclaves: the KSG 125 of the Sirona family (see
// module_shell/sirona/sirona_family.h) and the KSG 116, read by the KSG
// expression parser with the serial control lines on, as rows; and the
// module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::ksg {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceKsgGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_ksg_sterilisatoren_gmbh_generic"),
                                          &kelo::devices::ksg::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::ksg
