// Fuzz target of the binary token-assembly base through the framework's
// parse data, under length-prefixed messages whose bytes are operations on
// the token builder (testing/length_prefixed_assembly.h). The first byte
// gives the size of the pieces the rest arrives in; after each piece every
// token is taken.
// Caps: no call of NextToken returns without progress (a token came, or the
// buffer is empty or holds only an incomplete message), the buffer never
// holds more than kMaxBufferedBytes, the assembly never queues more than
// the tokens of one message (256), and no more tokens come out than bytes
// went in. Memory: the buffer's bound (4 MiB) plus one message's tokens.
#include <cstddef>
#include <cstdint>

#include "parsers/data_tokens/testing/length_prefixed_assembly.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenPtr;

namespace {

using kelo::parsers::testing::CTokenAssemblyLengthPrefixed;
using kelo::sys::testing::Require;

// A message of 255 operations queues at most 255 emitted tokens and one
// committed one.
constexpr std::size_t kMostQueued = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = (data[0] % 97) + 1;
  data += 1;
  size -= 1;
  auto* assembly = new CTokenAssemblyLengthPrefixed;
  CManagedObjectPtr<CParseDataExt> parse(new CParseDataExt(assembly, nullptr));
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    Require(parse->Append(data + done, static_cast<unsigned>(n)));
    Require(parse->GetLength() <= kelo::parsers::kMaxBufferedBytes);
    for (;;) {
      CTokenPtr token = parse->NextToken(nullptr);
      Require(assembly->Data().GetQueuedCount() <= kMostQueued);
      if (!token) {
        const unsigned left = parse->GetLength();
        Require(left == 0 || CTokenAssemblyLengthPrefixed::IsIncomplete(parse->GetData(), left));
        break;
      }
      Require(++tokens <= done + n);
    }
  }
  return 0;
}
