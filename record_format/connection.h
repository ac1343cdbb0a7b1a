// The connection section of a device ("0200.Connection") and its protocol
// parameters, as far as records carry them: the parser opens both by class
// and writes nothing into them.
#pragma once

#include "platform/contracts/device_ids.h"

namespace kelo::record_format::connection {

inline constexpr const char* kClass = kelo::devices::kClassConnection;
inline constexpr const char* kName = kelo::devices::kNameConnection;
inline constexpr const char* kProtocolParametersClass = kelo::devices::kClassProtocolParameters;

}  // namespace kelo::record_format::connection
