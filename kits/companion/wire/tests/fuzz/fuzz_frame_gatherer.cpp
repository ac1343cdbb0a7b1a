// The frame gatherer fed in chunks whose sizes the input's first bytes
// choose: it must take at least one byte per call until it is done, and
// never hold more than its read limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kits/companion/wire/framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelo::controller::FrameGatherer;
  if (size < 2) return 0;
  const std::size_t limit = (static_cast<std::size_t>(data[0]) << 4) + 1;
  const std::size_t chunk = static_cast<std::size_t>(data[1] % 64) + 1;
  std::span<const std::uint8_t> rest(data + 2, size - 2);
  FrameGatherer gatherer(limit);
  while (!rest.empty()) {
    const std::size_t offered = std::min(chunk, rest.size());
    const std::size_t used = gatherer.Feed(rest.first(offered));
    if (used > offered) std::abort();
    if (gatherer.kept().size() > limit || gatherer.kept().capacity() > std::max<std::size_t>(limit, 64)) std::abort();
    if (gatherer.Done()) {
      gatherer.Reset();
    } else if (used == 0) {
      std::abort();
    }
    rest = rest.subspan(used == 0 ? offered : used);
  }
  return 0;
}
