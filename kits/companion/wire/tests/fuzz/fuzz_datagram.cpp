// Any datagram gets the discovery answer and a log line of at most 19 of its
// characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kits/companion/wire/framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace controller = kelo::controller;
  const std::size_t read = std::min(size, controller::kDiscoveryReadLength);
  const std::string line = controller::DiscoveryLogLine("10.0.0.1", 7777, std::span<const std::uint8_t>(data, read));
  if (line.size() > std::string("10.0.0.1:7777 -> ").size() + 19) std::abort();
  if (controller::DiscoveryAnswer(3000).size() != 24) std::abort();
  return 0;
}
