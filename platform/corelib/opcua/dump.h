// The text form of a node tree, one line per node, for traces and for the
// decoder's golden records: name, type and value, members indented by two
// spaces in wire order, array elements by their 0-based index.
#pragma once

#include <string>

#include "platform/corelib/opcua/node.h"

namespace kelo::opcua {

std::string Dump(const Node& node);
// The symbolic name of a status code by its upper 16 bits ("Good",
// "BadNodeIdUnknown"), or "Unknown".
const char* StatusCodeName(std::uint32_t code);

}  // namespace kelo::opcua
