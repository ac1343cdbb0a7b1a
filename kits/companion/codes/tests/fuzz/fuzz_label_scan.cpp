// Any scanned text is read or refused without allocating, and what it reads
// scans again to the same numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/companion/codes/code128.h"
#include "kits/companion/codes/tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace controller = kelo::controller;
  if (size > 4096) return 0;
  const std::string_view scan(reinterpret_cast<const char*>(data), size);
  controller::Code128 code;
  controller::ScanContent content;
  {
    // The scope closes before the checks, so the ban covers ParseScan alone.
    const controller::testing::NoAllocationScope no_allocation;
    content = code.ParseScan(scan);
  }
  if (content == controller::ScanContent::kInvalid) {
    // The object was fresh, so anything found here was stored by the refused scan itself.
    if (!code.digit_text().empty() || code.number1() != 0 || code.is_valid()) std::abort();
    return 0;
  }
  // An accepted scan is kept digit for digit, with nothing trimmed or rewritten.
  if (code.digit_text() != scan) std::abort();
  // A new object cannot pass the comparison with numbers left from the first scan.
  controller::Code128 again;
  if (again.ParseScan(code.digit_text()) != content || again.number1() != code.number1() ||
      again.number2() != code.number2() || again.number3() != code.number3()) {
    std::abort();
  }
  return 0;
}
