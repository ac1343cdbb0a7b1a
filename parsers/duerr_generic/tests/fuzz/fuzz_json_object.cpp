// Fuzz target of the object assembly. The first byte chooses the size of
// the pieces the rest arrives in and whether the open object's bound is
// small (64 bytes, so that giving up is reached) or large.
// Checks: every call either consumes bytes or answers a token, and a
// delivery ends after a bounded number of calls; what stays held never
// passes the bound; under the large bound the pieces give the same walk as
// the whole input in one delivery.
// Memory cap: the held bytes stay below the bound (at most 1 MiB here),
// the tree costs one node per byte of an object and is freed with it, so a
// run stays far below libFuzzer's default -rss_limit_mb=2048 (run with
// -rss_limit_mb=256).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/duerr_generic/token_assembly_json.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::CTokenPtr;

namespace {

using kelo::parsers::duerr::CTokenAssemblyJson;
using kelo::parsers::json::JsonNode;
using kelo::sys::testing::Require;

class CHashingAssembly : public CTokenAssemblyJson {
 public:
  explicit CHashingAssembly(std::size_t bound) : CTokenAssemblyJson(nullptr, bound) {}
  void OnOpen(const JsonNode& node) override { Mix('o', node); }
  void OnValue(const JsonNode& node) override { Mix('v', node); }
  void OnClose(const JsonNode& node) override { Mix('c', node); }

  std::uint64_t hash = 1469598103934665603ull;

 private:
  void MixBytes(std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ bytes.size()) * 1099511628211ull;
  }
  void Mix(char what, const JsonNode& node) {
    MixBytes(std::string_view(&what, 1));
    MixBytes(node.name != nullptr ? node.name : "");
    MixBytes(kelo::parsers::duerr::ValueText(node));
  }
};

// What the parse data does with a delivery: the assembly is asked until it
// neither consumes nor answers.
void Deliver(CHashingAssembly& assembly, std::string& held, std::string_view piece) {
  held.append(piece);
  const std::size_t most_calls = 2 * held.size() + 2;
  for (std::size_t calls = 0;; ++calls) {
    Require(calls <= most_calls);
    unsigned consumed = 0;
    CTokenPtr token = assembly.NextToken(held.data(), static_cast<unsigned>(held.size()), consumed);
    Require(consumed <= held.size());
    held.erase(0, consumed);
    bool answered = false;
    for (; token; token = assembly.PopToken()) answered = true;
    if (!answered && consumed == 0) break;
  }
  Require(held.size() <= assembly.GetMaxObjectBytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool small_bound = (data[0] & 1) != 0;
  const std::size_t piece = (data[0] >> 1) + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t bound = small_bound ? 64 : (1u << 20);
  CHashingAssembly whole(bound);
  std::string whole_held;
  Deliver(whole, whole_held, text);
  CHashingAssembly pieces(bound);
  std::string pieces_held;
  for (std::size_t done = 0; done < text.size(); done += piece) Deliver(pieces, pieces_held, text.substr(done, piece));
  if (!small_bound) Require(pieces.hash == whole.hash && pieces_held == whole_held);
  return 0;
}
