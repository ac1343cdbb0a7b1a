// One property-set stream parsed from bytes, for fuzz targets.
#pragma once

#include <cstddef>

#include "platform/stg/property_set_storage.h"

namespace kelo::stg {

// Parses the bytes as a property-set stream, hands every value out as a
// caller gets it, writes the set back and parses that again. Answers the
// first failure, or S_OK.
KELO_STG_API HRESULT ParsePropertySetForFuzzing(const BYTE* data, std::size_t size);

}  // namespace kelo::stg
