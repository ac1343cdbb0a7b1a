// Any text decodes to a 32-bit number or is refused without allocating
// (no log is given); a decoded code of alphabet characters alone encodes
// back to itself less its leading zeros.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "kits/companion/codes/b34_coder.h"
#include "kits/companion/codes/tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace controller = kelo::controller;
  if (size > 4096) return 0;
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  std::optional<std::uint32_t> number;
  {
    const controller::testing::NoAllocationScope no_allocation;
    number = controller::B34Coder().Decode(code);
  }
  if (!number || code.find_first_not_of(controller::kB34Alphabet) != std::string_view::npos) return 0;
  const std::size_t first = code.find_first_not_of(controller::kB34Alphabet[0]);
  const std::string_view significant = first == std::string_view::npos ? std::string_view() : code.substr(first);
  if (controller::B34Coder::Encode(*number) != significant) std::abort();
  return 0;
}
