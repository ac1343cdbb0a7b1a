// The 3M SimCon devices, whose cycle records the file transport finds in a
// folder in one of three forms (XML, packed Java exports, XML+) and hands to
// the 3M XML parser, as rows of the module kit; and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::mmm {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceMmmGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_mmm_generic"),
                                          &kelo::devices::mmm::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::mmm
