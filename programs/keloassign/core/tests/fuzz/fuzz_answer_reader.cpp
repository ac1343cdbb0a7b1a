// The client's answer reader fed in chunks whose sizes the input's first
// byte chooses, with the largest buffer a check uses: it must take at least
// one byte per call until it is done and never hold more than 2 MB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "programs/keloassign/core/controller_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelo::assign::AnswerReader;
  if (size < 1) return 0;
  const std::size_t chunk = static_cast<std::size_t>(data[0] % 64) + 1;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  AnswerReader reader(kelo::assign::kCheckAnswerLimit);
  while (!rest.empty()) {
    const std::size_t offered = std::min(chunk, rest.size());
    const std::size_t used = reader.Feed(rest.first(offered));
    if (used > offered || reader.Payload().size() > kelo::assign::kCheckAnswerLimit) std::abort();
    if (reader.Done()) {
      if (reader.state() == AnswerReader::State::kAnswer) (void)reader.Text();
      reader = AnswerReader(kelo::assign::kCheckAnswerLimit);
    } else if (used == 0) {
      std::abort();
    }
    rest = rest.subspan(used == 0 ? offered : used);
  }
  return 0;
}
