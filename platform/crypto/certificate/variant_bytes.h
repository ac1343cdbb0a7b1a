// The bytes of a VARIANT that holds a one-dimensional array of bytes.
#pragma once

#include <optional>
#include <vector>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::crypto {

// Nullopt for any other VARIANT; an empty vector for an array without
// elements (or without array).
std::optional<std::vector<BYTE>> BytesOfVariant(const VARIANT& value);

}  // namespace kelo::crypto
