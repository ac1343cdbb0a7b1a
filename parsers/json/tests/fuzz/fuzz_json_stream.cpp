// Fuzz target of the streaming reader behind its token assembly. The first
// byte chooses the options (bit 0 raw bytes in strings) and the size of the
// pieces the rest arrives in.
// Checks: every call takes all its bytes and answers at least one token;
// the reader never follows more than its nesting bound; the pieces give the
// same calls as the whole input in one delivery.
// Memory cap: the token buffer keeps at most kMaxTokenCharacters, the
// nesting stack is fixed, so a run stays far below libFuzzer's default
// -rss_limit_mb=2048 (run with -rss_limit_mb=256).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/json/json_limits.h"
#include "parsers/json/token_assembly_json_stream.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::CTokenPtr;

namespace {

using kelo::parsers::json::CJsonValue;
using kelo::parsers::json::CTokenAssemblyJsonStream;
using kelo::parsers::json::JsonStreamingParser;
using kelo::sys::testing::Require;

// Folds every call into a running hash, so that two readings compare in
// constant memory.
class CHashingAssembly : public CTokenAssemblyJsonStream {
 public:
  explicit CHashingAssembly(unsigned options) { GetReader().SetOptions(options); }

  bool OnOpen(const CJsonValue& value) override { return Mix('o', value); }
  bool OnValue(const CJsonValue& value) override { return Mix('v', value); }
  bool OnClose(const CJsonValue& value) override { return Mix('c', value); }

  std::size_t GetDepth() { return GetReader().GetDepth(); }
  std::uint64_t hash = 1469598103934665603ull;

 private:
  void MixBytes(std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ bytes.size()) * 1099511628211ull;
  }
  bool Mix(char what, const CJsonValue& value) {
    MixBytes(std::string_view(&what, 1));
    MixBytes(std::to_string(value.GetType()));
    MixBytes(value.GetName() != nullptr ? value.GetName() : "");
    MixBytes(value.GetText());
    MixBytes(std::to_string(value.GetInteger()));
    return true;
  }
};

std::size_t Deliver(CHashingAssembly& assembly, const char* data, std::size_t size) {
  unsigned consumed = 0;
  std::size_t tokens = 0;
  CTokenPtr token = assembly.NextToken(data, static_cast<unsigned>(size), consumed);
  Require(consumed == size);
  for (; token; token = assembly.PopToken()) ++tokens;
  Require(tokens >= 1);
  Require(assembly.GetDepth() <= kelo::parsers::json::kMaxStreamNesting);
  return tokens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned options = data[0] & JsonStreamingParser::kOptionRawBytes;
  const std::size_t piece = (data[0] >> 1) + 1;
  const char* text = reinterpret_cast<const char*>(data + 1);
  size -= 1;
  CHashingAssembly whole(options);
  Deliver(whole, text, size);
  CHashingAssembly pieces(options);
  for (std::size_t done = 0; done < size; done += piece) {
    Deliver(pieces, text + done, size - done < piece ? size - done : piece);
  }
  Require(size == 0 || pieces.hash == whole.hash);
  return 0;
}
