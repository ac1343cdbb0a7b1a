// Fuzz target of the 85xx30 assembly. The first byte chooses the size of
// the pieces the rest arrives in (and whether the pieces vary).
// Checks: every call takes all its bytes and answers at least one token;
// each value map stays within its entries, every key path and stored text
// within their bounds. (Cut and whole may differ where a piece's resumptions run
// out, and where a start falls back on the clock.) Work per call is the
// XML input's, linear in the piece.
#include <cstddef>
#include <cstdint>

#include "parsers/zared_xkm/family_85xx30/token_assembly_zared_85xx30.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::CTokenPtr;
using kelo::parsers::CValuesMap;

namespace {

using kelo::parsers::zared_xkm::family_85xx30::Block;
using kelo::parsers::zared_xkm::family_85xx30::CTokenAssemblyZared85xx30;
using kelo::parsers::zared_xkm::family_85xx30::CValues85xx30;
using kelo::parsers::zared_xkm::family_85xx30::TextOf;
using kelo::parsers::zared_xkm::family_85xx30::kMaxNameBytes;
using kelo::parsers::zared_xkm::family_85xx30::kMaxPathBytes;
using kelo::parsers::zared_xkm::family_85xx30::kMaxTextBytes;
using kelo::sys::testing::Require;
using kelo::corelib::MakeManaged;

void Deliver(CTokenAssemblyZared85xx30& assembly, const char* data, std::size_t size) {
  unsigned consumed = 0;
  std::size_t tokens = 0;
  for (CTokenPtr token = assembly.NextToken(data, static_cast<unsigned>(size), consumed); token;
       token = assembly.PopToken()) {
    ++tokens;
  }
  Require(consumed == size);
  Require(tokens >= 1);
}

void RequireBounded(const CValues85xx30& values) {
  for (Block block : {Block::kCycle, Block::kGraphic, Block::kList, Block::kState, Block::kHeaders, Block::kEventItem}) {
    const CValuesMap* map = values.Get(block);
    if (map == nullptr) continue;
    Require(map->GetCount() <= CValues85xx30::kMaxEntries);
    for (const auto& entry : map->Items()) {
      Require(entry.first.size() <= kMaxPathBytes + kMaxNameBytes);
      Require(TextOf(entry.second).size() <= kMaxTextBytes);
    }
  }
}

void ReadAll(const std::uint8_t* data, std::size_t size, std::size_t piece, bool varying) {
  auto assembly = MakeManaged<CTokenAssemblyZared85xx30>();
  std::size_t at = 0;
  for (std::size_t n = 0; at < size; ++n) {
    std::size_t length = varying ? 1 + (n * 7 + data[at]) % piece : piece;
    if (length > size - at) length = size - at;
    Deliver(*assembly, reinterpret_cast<const char*>(data) + at, length);
    at += length;
    RequireBounded(assembly->Values());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + (data[0] & 0x3F);
  const bool varying = (data[0] & 0x40) != 0;
  ReadAll(data + 1, size - 1, piece, varying);
  ReadAll(data + 1, size - 1, size, false);
  return 0;
}
