// The TECNO-GAZ models: the EUROPA B XP, read as text over a serial line or
// a socket, and the Aura X, read from the maker's cloud service; as rows of
// the module kit with what the shell adds, and the module's COM class.
#pragma once

#include <span>

#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_com_device.h"

namespace kelo::devices::tecnogaz {

std::span<const DeviceModelEntry> ModelTable();
std::span<const kit::ModelSpec> Models();

using CComDeviceTecnoGazGeneric =
    kelo::devices::shell::CShellComDevice<kelo::devices::ShellModuleIndex("device_tecnogaz_generic"),
                                          &kelo::devices::tecnogaz::ModelTable, kelo::devices::shell::kRefuseControl>;

}  // namespace kelo::devices::tecnogaz
