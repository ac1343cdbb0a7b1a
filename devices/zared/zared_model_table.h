// The models of the Zared device module, in the order they are listed.
#pragma once

#include <span>

#include "devices/framework/device_model_table.h"

namespace kelo::devices::zared {

// The rows, ending with the row without factory.
std::span<const DeviceModelEntry> ModelTable();

}  // namespace kelo::devices::zared
