// Fuzz target: arbitrary bytes through the input filters, the line cutter
// and a table of expressions, in pieces of varying size. Nothing may crash,
// and the buffer must stay within its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_assembly_regex.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto* utf8 = new CParseFilterUtf8Ext2();
  auto* tab = new CParseFilterChange('\t', ' ', utf8);
  auto* ctrl = new CParseFilterCtrl(1, tab);
  CManagedObjectPtr<CParseDataExt> parse(new CParseDataExt(new CFuzzAssembly, ctrl));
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
  return 0;
}
