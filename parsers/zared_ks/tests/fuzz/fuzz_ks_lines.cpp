// Fuzz target of the KS line table: random bytes, filtered as the printer's
// are, through the token assembly, a call at a time as the parse data makes
// them. Caps: every call that leaves bytes behind consumed at least one
// (progress per call) and never more than the cap and its line end; no line
// handed to the table is longer than the cap. Memory: the input and one
// line's tokens (well under libFuzzer's default limit of 2 GB).
#include <cstddef>
#include <cstdint>
#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/zared_ks/ks_filters.h"
#include "parsers/zared_ks/token_assembly_zared_ks.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::parsers::zared_ks::CTokenAssemblyZaredKs;

using kelo::parsers::CParseFilter;
using kelo::parsers::CTokenPtr;

namespace {

using kelo::sys::testing::Require;
using kelo::corelib::CManagedObjectPtr;

constexpr unsigned kMostPerCall = CTokenAssemblyZaredKs::kMaxLineBytes + 2;

std::string Filtered(const std::uint8_t* data, std::size_t size) {
  CManagedObjectPtr<CParseFilter> chain = kelo::parsers::zared_ks::MakeKsFilters();
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    char scratch[4] = {static_cast<char>(data[i]), 0, 0, 0};
    out.append(scratch, chain->Run(scratch));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = Filtered(data, size);
  CManagedObjectPtr<CTokenAssemblyZaredKs> assembly(new CTokenAssemblyZaredKs);
  kelo::parsers::CParserLog log;
  log.SetSink([](const std::string&) {});
  assembly->SetLog(&log);
  Require(assembly->GetRejectedRows().empty());
  std::size_t at = 0;
  while (at < text.size()) {
    unsigned consumed = 0;
    CTokenPtr token =
        assembly->NextToken(text.data() + at, static_cast<unsigned>(text.size() - at), consumed);
    Require(consumed <= kMostPerCall);
    for (; token; token = assembly->PopToken()) {
      const std::string described = kelo::parsers::regex::testing::Describe(token.Get());
      Require(described.size() < 4 * kMostPerCall + 64);
    }
    // Only an unterminated line shorter than the cap may wait for more.
    if (consumed == 0) {
      Require(text.size() - at <= static_cast<std::size_t>(CTokenAssemblyZaredKs::kMaxLineBytes));
      break;
    }
    at += consumed;
    assembly->OnInputConsumed();
  }
  // No row ran beyond the regular-expression engine's budget.
  Require(!log.WasReported(kelo::parsers::ParserLimit::kRegexComplexity));
  return 0;
}
