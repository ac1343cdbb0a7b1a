// Fuzz target: arbitrary bytes through the input filters, the line cutter
// and a table of expressions, in pieces of varying size. Nothing may crash,
// the buffer must stay within its bound, and the filters must keep what
// they keep byte by byte, however the input is cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_assembly_regex.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::parsers::CParseDataExt;
using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterChange;
using kelo::parsers::CParseFilterCtrl;
using kelo::parsers::CParseFilterUtf8Ext2;
using kelo::parsers::CTokenAssemblyRegEx;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkText;

namespace {

using kelo::corelib::CManagedObjectPtr;

class CFuzzAssembly : public CTokenAssemblyRegEx {
 public:
  CFuzzAssembly() : CTokenAssemblyRegEx(kNoLimit) {
    AddExpression("^START\\s+(\\d+)", 1);
    AddExpression("(\\d+)[.,](\\d+)\\s*\\xB0C", 2);
    AddExpression("^(\\w+)\\s*:\\s*(.*)$", 3, boost::regex_constants::icase);
    AddExpression("(a|b)+c", 4);
  }
  void OnMatch(const char* text, int id, int group) override {
    if (group == 1) {
      EmitText(id == 1 ? tvkCycleCounter : tvkText, text, 0x409);
    } else if (group == 0 && id == 4) {
      AddValue(CTokenValueRunning(false));
      FlushToken();
    }
  }
};

CParseFilter* ModuleChain() {
  auto* utf8 = new CParseFilterUtf8Ext2();
  auto* tab = new CParseFilterChange('\t', ' ', utf8);
  return new CParseFilterCtrl(1, tab);
}

void FilterByBytesAndByPieces(const std::uint8_t* data, std::size_t size, std::size_t piece) {
  CManagedObjectPtr<CParseFilter> chain(ModuleChain());
  std::string by_bytes;
  for (std::size_t i = 0; i < size; ++i) {
    char scratch[4] = {static_cast<char>(data[i]), 0, 0, 0};
    by_bytes.append(scratch, chain->Run(scratch));
  }
  CManagedObjectPtr<CParseDataExt> pieces(new CParseDataExt(nullptr, ModuleChain()));
  for (std::size_t done = 0; done < size; done += piece) {
    std::size_t n = size - done < piece ? size - done : piece;
    pieces->Append(data + done, static_cast<unsigned>(n));
  }
  if (pieces->GetLength() != by_bytes.size()) std::abort();
  if (!by_bytes.empty() && std::memcmp(pieces->GetData(), by_bytes.data(), by_bytes.size()) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CManagedObjectPtr<CParseDataExt> parse(new CParseDataExt(new CFuzzAssembly, ModuleChain()));
  kelo::parsers::CParserLog log;
  log.SetSink([](const std::string&) {});
  parse->SetLog(&log);
  // The first byte chooses the piece size, so splits are fuzzed too.
  std::size_t piece = size != 0 ? (data[0] % 17) + 1 : 1;
  for (std::size_t done = 0; done < size; done += piece) {
    std::size_t n = size - done < piece ? size - done : piece;
    parse->Append(data + done, static_cast<unsigned>(n));
    for (int guard = 0; guard < 100000; ++guard) {
      if (!parse->NextToken(nullptr)) break;
    }
    if (parse->GetLength() > kelo::parsers::kMaxBufferedBytes) std::abort();
  }
  // Longer pieces too, so that runs of plain text cross whole blocks.
  if (size > 1 && size <= kelo::parsers::kMaxBufferedBytes) FilterByBytesAndByPieces(data, size, data[1] * 3u + 1u);
  return 0;
}
