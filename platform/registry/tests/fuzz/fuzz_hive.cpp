// Fuzz target of the hive file's text form. Caps: a hive that parses
// writes out a text that parses again to the same text (every name and
// value kept exactly), and the parse reads no further than the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/hive_format.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto hive = kelo::registry::ParseHive(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!hive) return 0;
  const std::string text = kelo::registry::FormatHive(*hive);
  const auto again = kelo::registry::ParseHive(text);
  Require(again.has_value() && kelo::registry::FormatHive(*again) == text);
  return 0;
}
