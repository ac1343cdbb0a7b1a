// Fuzz target of the XKM assembly. The first byte chooses the size of the
// pieces the rest arrives in (and whether the pieces vary).
// Checks: every call takes all its bytes and answers at least one token;
// the value maps, key paths and a document's kept items stay within their
// bounds; after the next block begins, nothing of the input's unfinished
// document is kept, and reading the same input again adds no identity
// entries (nothing grows from one document to the next).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/zared_xkm/token_assembly_zared_xkm.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::CTokenPtr;
using kelo::parsers::CValuesMap;

namespace {

using kelo::parsers::zared_xkm::CTokenAssemblyZaredXkm;
using kelo::parsers::zared_xkm::kMaxDocumentItems;
using kelo::parsers::zared_xkm::kMaxKeyPathBytes;
using kelo::parsers::zared_xkm::kMaxMapEntries;
using kelo::sys::testing::Require;

// A complete block: whatever came before, the reader stands between
// documents after it.
constexpr std::string_view kNextBlock = "{\"KeloTest\":{}}";

void Deliver(CTokenAssemblyZaredXkm& assembly, const char* data, std::size_t size) {
  unsigned consumed = 0;
  std::size_t tokens = 0;
  for (CTokenPtr token = assembly.NextToken(data, static_cast<unsigned>(size), consumed); token;
       token = assembly.PopToken()) {
    ++tokens;
  }
  Require(consumed == size);
  Require(tokens >= 1);
}

void RequireBounded(const CValuesMap* map) {
  if (map == nullptr) return;
  Require(map->GetCount() <= kMaxMapEntries);
  for (const auto& entry : map->Items()) Require(entry.first.size() <= kMaxKeyPathBytes);
}

void ReadAll(CTokenAssemblyZaredXkm& assembly, const std::uint8_t* data, std::size_t size, std::size_t piece,
             bool varying) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < size; ++n) {
    std::size_t length = varying ? 1 + (n * 7 + data[at]) % piece : piece;
    if (length > size - at) length = size - at;
    Deliver(assembly, reinterpret_cast<const char*>(data) + at, length);
    at += length;
    RequireBounded(assembly.IdentState());
    RequireBounded(assembly.Process());
    Require(assembly.StagedItems() <= kMaxDocumentItems);
  }
  Deliver(assembly, kNextBlock.data(), kNextBlock.size());
  Require(assembly.StagedItems() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + (data[0] & 0x3F);
  const bool varying = (data[0] & 0x40) != 0;
  CTokenAssemblyZaredXkm assembly;
  ReadAll(assembly, data + 1, size - 1, piece, varying);
  const std::size_t identity = assembly.IdentState()->GetCount();
  ReadAll(assembly, data + 1, size - 1, piece, varying);
  Require(assembly.IdentState()->GetCount() == identity);
  return 0;
}
