// The charge-list reader over any answer, in chunks the first byte chooses:
// what it inflates never exceeds the count it accepted, and that count never
// exceeds the cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "programs/keloassign/core/stream_inflater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelo::assign::ChargeListReader;
  if (size < 1) return 0;
  const std::size_t chunk = static_cast<std::size_t>(data[0]) * 16 + 1;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  ChargeListReader reader;
  while (!rest.empty() && reader.state() == ChargeListReader::State::kMore) {
    const std::size_t offered = std::min(chunk, rest.size());
    reader.Feed(rest.first(offered));
    rest = rest.subspan(offered);
  }
  if (reader.Finish() == ChargeListReader::State::kDone) {
    const std::uint32_t bound = reader.count() == 0 ? kelo::assign::kChargeListDefaultCount : reader.count();
    if (reader.count() > kelo::assign::kChargeListCountCap || reader.Text().size() * 2 > bound) std::abort();
  }
  return 0;
}
