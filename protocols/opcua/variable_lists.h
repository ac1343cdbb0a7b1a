// The variables each device kind is read for, in the order its parser
// takes the results of a Read: string NodeIds in the server's own
// namespace, each named after the variable. The kind is property 60 of the
// protocol parameters, as the device models write it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/corelib/opcua/request_builder.h"

namespace kelo::opcua_protocol {

enum DeviceKind : std::uint32_t {
  kDeviceSystec = 1,
  kDeviceHpMed = 3,
};

inline constexpr std::uint16_t kVariableNamespace = 1;

// Empty for a kind without a list.
std::vector<opcua::ReadTarget> VariablesOf(std::uint32_t kind);

}  // namespace kelo::opcua_protocol
