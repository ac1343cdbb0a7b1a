// The CSV assembly: how lines split under the default and the vendor's
// character sets, and that every line gives exactly one token.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"
#include "parsers/telegram_data/token_assembly_csv.h"

using kelo::parsers::AsGeneric;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenAssemblyCsv;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueText;
using kelo::parsers::tvkNop;
using kelo::parsers::tvkText;

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

// Each line's fields joined by "|" as one text value; a line whose first
// field is "skip" adds nothing, "throw" fails after adding its value.
class CJoiningAssembly : public CTokenAssemblyCsv {
 public:
  int calls = 0;

 protected:
  void OnFields(const Fields& fields) override {
    ++calls;
    if (fields[0] == "skip") return;
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i == 0 ? "" : "|") + fields[i];
    Data().AddValue(CTokenValueText(joined.c_str()), 0);
    if (fields[0] == "throw") throw std::runtime_error("handler failed");
  }
};

struct SplitCase {
  const char* sets[3];  // separators, quotes, escapes; null for the defaults
  std::string line;
  bool readable;
  std::vector<std::string> fields;
};

TEST(TokenAssemblyCsvTest, SplitsLinesByItsCharacterSets) {
  const SplitCase cases[] = {
      {{}, "a,\"b,c\",d", true, {"a", "b,c", "d"}},
      {{}, "a\\q", false, {}},
      {{}, "a\\", false, {}},
      {{}, "x\\n\\,\\\"\\\\y", true, {"x\n,\"\\y"}},
      {{}, "", true, {}},
      {{}, " a , b ", true, {" a ", " b "}},
      {{";", "", ""}, "1;\"2\";3", true, {"1", "\"2\"", "3"}},
      {{";", "", ""}, "a\\b;c", true, {"a\\b", "c"}},
      {{";", "", ""}, "a;;b;", true, {"a", "", "b", ""}},
      {{";", "", ""}, ";", true, {"", ""}},
      {{";,", "'", "!"}, "a,b;'c;d'!;", true, {"a", "b", "c;d;"}},
  };
  for (const SplitCase& c : cases) {
    CJoiningAssembly assembly;
    if (c.sets[0] != nullptr) assembly.SetSeparators(c.sets[0], c.sets[1], c.sets[2]);
    CTokenAssemblyCsv::Fields fields = {"stale"};
    EXPECT_EQ(assembly.SplitFields(c.line, &fields), c.readable) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

// The tokens the input gives through the parse data, taken after every
// delivery as the framework does.
std::vector<std::string> TokensOf(const std::string& input, int* calls = nullptr) {
  CManagedObjectPtr<CJoiningAssembly> assembly = MakeManaged<CJoiningAssembly>();
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(assembly.Get(), nullptr);
  data->Append(reinterpret_cast<const BYTE*>(input.data()), static_cast<unsigned>(input.size()));
  std::vector<std::string> tokens;
  while (CTokenPtr token = data->NextToken(nullptr)) {
    CTokenGeneric* generic = AsGeneric(token);
    if (generic == nullptr) {
      tokens.push_back("?");
      continue;
    }
    const std::u16string text = generic->ByKind().GetText(tvkText);
    tokens.push_back(generic->ByKind().Has(tvkNop) ? "25" : std::string(text.begin(), text.end()));
  }
  if (calls != nullptr) *calls = assembly->calls;
  return tokens;
}

TEST(TokenAssemblyCsvTest, EveryLineGivesOneToken) {
  int calls = 0;
  // An empty line, an unknown escape, a line the vendor ignores and one
  // whose vendor fails after its value: each still one token.
  EXPECT_EQ(TokensOf("a,b\r\n\r\nx\\q\nskip,1\nthrow,2\n\"c,d\"\n", &calls),
            (std::vector<std::string>{"a|b", "25", "25", "25", "throw|2", "c,d"}));
  EXPECT_EQ(calls, 4);
}

TEST(TokenAssemblyCsvTest, ReportsAnUnreadableLineOnce) {
  CManagedObjectPtr<CJoiningAssembly> assembly = MakeManaged<CJoiningAssembly>();
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  assembly->SetLog(&log);
  const std::string lines = "a\\q\nb\\q\n";
  unsigned at = 0;
  while (at < lines.size()) {
    unsigned consumed = 0;
    assembly->NextToken(lines.data() + at, static_cast<unsigned>(lines.size() - at), consumed);
    ASSERT_GT(consumed, 0u);
    at += consumed;
  }
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
