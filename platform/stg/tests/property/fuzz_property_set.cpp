// Fuzz target: one property-set stream, read, handed out, written back and
// read again.
#include <cstddef>
#include <cstdint>

#include "platform/stg/property_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::stg::ParsePropertySetForFuzzing(data, size);
  return 0;
}
