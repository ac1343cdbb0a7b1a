// The line token assembly through the parse data: the vendor's values of
// each line in order (emitted first, then the token it built), a Nop token
// for a line that yields nothing, and a handler that throws kept inside the
// assembly, however the lines are cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/telegram_data/token_assembly_line_ext.h"

using kelo::parsers::AsGeneric;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenAssemblyLineExt;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueText;
using kelo::parsers::tvkNop;
using kelo::parsers::tvkText;

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

// "e<text>" emits the text; "a<text>" adds it to the line's token; "b" does
// both; "x" throws after emitting; any other line yields nothing.
class CVendorAssembly : public CTokenAssemblyLineExt {
 public:
  bool OnLine(const char* text, unsigned length) override {
    const std::string line(text, length);
    if (line.empty()) return false;
    const std::string rest = line.substr(1);
    switch (line[0]) {
      case 'e': Data().EmitValue(CTokenValueText(("E" + rest).c_str()), 0); break;
      case 'a': Data().AddValue(CTokenValueText(("A" + rest).c_str()), 0); break;
      case 'b':
        Data().AddValue(CTokenValueText("built"), 0);
        Data().EmitValue(CTokenValueText("emitted"), 0);
        break;
      case 'x':
        Data().EmitValue(CTokenValueText("before"), 0);
        throw std::runtime_error("bad line");
      default: break;
    }
    return true;
  }
};

// Token texts ("Nop" for a Nop token) of the input, handed in pieces of
// `piece` bytes (all at once for 0).
std::vector<std::string> TokensOf(const std::string& input, std::size_t piece, std::vector<std::string>* log) {
  kelo::parsers::CParserLog parser_log;
  parser_log.SetSink([log](const std::string& line) { log->push_back(line); });
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(MakeManaged<CVendorAssembly>(), nullptr);
  data->SetLog(&parser_log);
  std::vector<std::string> tokens;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t count = piece == 0 ? input.size() : std::min(piece, input.size() - at);
    data->Append(reinterpret_cast<const BYTE*>(input.data() + at), static_cast<unsigned>(count));
    at += count;
    while (CTokenPtr token = data->NextToken(nullptr)) {
      CTokenGeneric* generic = AsGeneric(token);
      if (generic == nullptr) {
        ADD_FAILURE() << "not a generic token";
        continue;
      }
      if (generic->ByKind().Find(tvkNop) != nullptr) {
        tokens.push_back("Nop");
        continue;
      }
      const std::u16string text = generic->ByKind().GetText(tvkText);
      tokens.push_back(std::string(text.begin(), text.end()));
    }
  }
  return tokens;
}

TEST(TokenAssemblyLineExt, EveryLineGivesItsTokensInOrderAndANopWhenItYieldsNothing) {
  const std::string input = "e1\nquiet\n\na2\r\nb\nx\ne3\n";
  const std::vector<std::string> expected = {"E1", "Nop", "Nop", "A2", "emitted", "built", "before", "E3"};
  for (std::size_t piece : {0u, 1u, 2u, 5u}) {
    std::vector<std::string> log;
    EXPECT_EQ(TokensOf(input, piece, &log), expected) << "pieces of " << piece;
    ASSERT_EQ(log.size(), 1u) << "the throwing line is logged, once";
    EXPECT_NE(log[0].find("bad line"), std::string::npos);
  }
}

}  // namespace
