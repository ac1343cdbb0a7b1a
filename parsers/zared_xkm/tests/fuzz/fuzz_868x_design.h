// What the fuzz targets of the assemblies of the 868x design check, for
// any bytes in any pieces (the first byte chooses the size of the pieces
// and whether they vary): every call takes all its bytes and answers at
// least one token; a document's kept values, the maps and the lines held
// for a cycle not yet open stay within their bounds; once the next data
// set has been read, nothing of an unfinished document is kept, and
// reading the input again makes no new maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "parsers/framework/parser_limits.h"
#include "parsers/zared_xkm/family_868x/reporter_zared_868x.h"
#include "parsers/zared_xkm/family_868x/token_assembly_zared_868x.h"
#include "platform/sys/testing/fuzz_check.h"

namespace kelo::parsers::zared_xkm::fuzz {

// A complete data set the families read and do nothing with.
inline constexpr std::string_view kNextDataSet = "{\n\"KeloDataDevicesContent\":\n{}}\n";

inline void Deliver(CTokenAssemblyZared868x& assembly, const char* data, std::size_t size) {
  unsigned consumed = 0;
  std::size_t tokens = 0;
  for (CTokenPtr token = assembly.NextToken(data, static_cast<unsigned>(size), consumed); token;
       token = assembly.PopToken()) {
    ++tokens;
  }
  kelo::sys::testing::Require(consumed == size);
  kelo::sys::testing::Require(tokens >= 1);
}

inline void ReadAll(CTokenAssemblyZared868x& assembly, const std::uint8_t* data, std::size_t size, std::size_t piece,
                    bool varying) {
  using kelo::sys::testing::Require;
  std::size_t at = 0;
  for (std::size_t n = 0; at < size; ++n) {
    std::size_t length = varying ? 1 + (n * 7 + data[at]) % piece : piece;
    if (length > size - at) length = size - at;
    Deliver(assembly, reinterpret_cast<const char*>(data) + at, length);
    at += length;
    Require(assembly.StagedValues() <= kMax868xDocumentValues);
    Require(assembly.MapCount() <= Zared868xBlocks().size());
    Require(assembly.Reporter().HeldTokens() <= kelo::parsers::kMaxQueuedTokens);
  }
  Deliver(assembly, kNextDataSet.data(), kNextDataSet.size());
  Require(assembly.StagedValues() == 0);
}

template <class Rules>
int FuzzAssembly(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + (data[0] & 0x3F);
  const bool varying = (data[0] & 0x40) != 0;
  CTokenAssemblyZared868x assembly(nullptr, std::make_unique<Rules>());
  ReadAll(assembly, data + 1, size - 1, piece, varying);
  const std::size_t maps = assembly.MapCount();
  ReadAll(assembly, data + 1, size - 1, piece, varying);
  kelo::sys::testing::Require(assembly.MapCount() == maps);
  return 0;
}

}  // namespace kelo::parsers::zared_xkm::fuzz
