// Fuzz target: open, enumerate and read a compound file, parse its
// property-set streams, change and commit it.
#include <cstddef>
#include <cstdint>

#include "platform/stg/compound_fuzz.h"
#include "platform/stg/property_fuzz.h"

namespace {

void VisitStream(const OLECHAR* name, const BYTE* bytes, std::size_t size, void*) {
  if (name && name[0] == 0x05) kelo::stg::ParsePropertySetForFuzzing(bytes, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::stg::WalkCompoundFileForFuzzing(data, size, VisitStream, nullptr);
  return 0;
}
