#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/token_assembly_regex.h"

using kelo::parsers::AsGeneric;
using kelo::parsers::CTokenAssemblyLine;
using kelo::parsers::CTokenAssemblyRegEx;
using kelo::parsers::CTokenAssemblyRegExView;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkNop;

namespace {

using Call = std::tuple<std::string, int, int>;  // text, token id, group

class CRecordingRegex : public CTokenAssemblyRegEx {
 public:
  void OnMatch(const char* text, int id, int group) override {
    calls.emplace_back(text, id, group);
    if (id == 9 && group == 0) EmitULong(tvkCycleCounter, 7);
  }
  std::vector<Call> calls;
};

// Records each group's view, and whether it lies within the line.
class CRecordingViews : public CTokenAssemblyRegExView {
 public:
  void OnGroupView(std::string_view text, int id, int group) override {
    calls.emplace_back(std::string(text), id, group);
    inside = inside && text.data() >= line.data() && text.data() + text.size() <= line.data() + line.size();
    if (id == 9 && group == 0) EmitText(tvkCycleCounter, text.data(), text.size(), 0);
  }
  std::vector<Call> calls;
  std::string line;
  bool inside = true;
};

CTokenPtr Line(CTokenAssemblyLine& assembly, const std::string& line) {
  return assembly.MatchLine(line.data(), static_cast<unsigned>(line.size()));
}

TEST(RegexAssemblyTest, GroupsComeFromTheHighestDownToTheWholeMatch) {
  CRecordingRegex assembly;
  ASSERT_TRUE(assembly.AddExpression("(\\d+):(\\d+)(x)?", 5));
  ASSERT_TRUE(assembly.AddExpression("\\d", 6));  // also matches; never reached
  Line(assembly, "at 12:30 h");
  std::vector<Call> expected = {{"", 5, 3}, {"30", 5, 2}, {"12", 5, 1}, {"12:30", 5, 0}};
  EXPECT_EQ(assembly.calls, expected);
}

// Views hand over what copies do, in the same order, from the quick
// matcher and from the general engine (a form feed, a syntax flag) alike.
TEST(RegexAssemblyTest, GroupViewsHandOverWhatCopiesDo) {
  struct Case {
    const char* pattern;
    unsigned flags;
    std::string line;
  } cases[] = {
      {"(\\d+):(\\d+)(x)?", 0, "at 12:30 h"},
      {"^Cycle\\s+(\\d+)", 0, "x\fCycle 42 and then a much longer rest"},
      {"(\\d+):(\\d+)(x)?", boost::regex_constants::icase, "at 12:30X"},
      {"()(a)", 0, "xa"},
      {"^ok (\\d+)", 0, "ok 0123456789012345678901234567890123456789"},
      {"nothing", 0, "at 12:30 h"},
  };
  for (const Case& c : cases) {
    CRecordingRegex copies;
    CRecordingViews views;
    ASSERT_TRUE(copies.AddExpression(c.pattern, 9, c.flags));
    ASSERT_TRUE(views.AddExpression(c.pattern, 9, c.flags));
    views.line = c.line;
    CTokenPtr copied = Line(copies, c.line);
    CTokenPtr viewed = Line(views, views.line);
    EXPECT_EQ(views.calls, copies.calls) << c.pattern << " on " << c.line;
    EXPECT_TRUE(views.inside) << c.pattern;
    EXPECT_EQ(static_cast<bool>(viewed), static_cast<bool>(copied)) << c.pattern;
  }
}

TEST(RegexAssemblyTest, MatchedLinesWithoutTokensSaySeen) {
  CRecordingRegex assembly;
  assembly.AddExpression("^$", 1);
  assembly.AddExpression("^ok", 9);
  CTokenPtr seen = Line(assembly, "");
  ASSERT_TRUE(seen);
  CTokenGeneric* generic = AsGeneric(seen.Get());
  ASSERT_NE(generic, nullptr);
  EXPECT_TRUE(generic->ByKind().Has(tvkNop));
  EXPECT_EQ(generic->ByKind().Items().size(), 1u);

  CTokenPtr own = Line(assembly, "ok");
  ASSERT_TRUE(own);
  EXPECT_FALSE(AsGeneric(own.Get())->ByKind().Has(tvkNop));
  EXPECT_EQ(AsGeneric(own.Get())->ByKind().GetULong(tvkCycleCounter), 7u);

  EXPECT_FALSE(Line(assembly, "unmatched"));
  EXPECT_FALSE(assembly.AddExpression("(", 3));
  EXPECT_FALSE(assembly.AddExpression(nullptr, 3));
  EXPECT_EQ(assembly.GetExpressionCount(), 2u);
}

TEST(RegexAssemblyTest, AnchoredRowsMatchOnlyAtALineStart) {
  struct Case {
    const char* pattern;
    std::string line;
    bool matched;
  } cases[] = {
      {"^Cycle\\s+(\\d+)", "Cycle 12", true},   {"^Cycle\\s+(\\d+)", " Cycle 12", false},
      {"^Cycle\\s+(\\d+)", "x\fCycle 3", true}, {"^Cyclex?", "Cycle", true},
      // A form feed further in, in the last sixteen bytes of a longer line.
      {"^Cycle\\s+(\\d+)", "0123456789abcdef\fCycle 3", true},
      {"^Cycle\\s+(\\d+)", "0123456789abcdefghij\fCycle 3", true},
      {"^Cycle\\s+(\\d+)", "0123456789abcdefghij Cycle 3", false},
      {"^Ab|^Cd", "Cd", true},                  {"^Cy", "Cy", true},
      // A choice after the literal start: a line may match without it.
      {"^Cycle\\s+(\\d+)|Zyklus (\\d+)", "Zyklus 4", true}, {"^Ab\\d|Cd", "x Cd", true},
      {"^Ab[|]", "Ab|", true},                  {"^Ab(c|d)", "Cd", false},
      // No literal start: the first character rules a line out, unless a
      // form feed lets the anchor match again further in.
      {"^\\s*(\\d+)", "x 12", false},           {"^\\s*(\\d+)", "x\f12", true},
      {"^\\s*(\\d+)", " 12", true},             {"^[\\d:]+$", "12:30", true},
  };
  for (const Case& c : cases) {
    CRecordingRegex assembly;
    ASSERT_TRUE(assembly.AddExpression(c.pattern, 1));
    Line(assembly, c.line);
    EXPECT_EQ(!assembly.calls.empty(), c.matched) << c.pattern << " on " << c.line;
  }
}

// Rows that a line's first character rules out are passed over, the others
// still tried in their order, among them rows only the general engine reads
// and rows given other syntax flags.
TEST(RegexAssemblyTest, TheFirstRowThatMatchesWinsWhateverTheFirstCharacterRulesOut) {
  CRecordingRegex assembly;
  ASSERT_TRUE(assembly.AddExpression("^\\d+ (\\w+)", 1));
  ASSERT_TRUE(assembly.AddExpression("^(a)+b", 2));
  ASSERT_TRUE(assembly.AddExpression("^A\\d", 3, boost::regex_constants::icase));
  ASSERT_TRUE(assembly.AddExpression("x(\\d)", 4));
  ASSERT_TRUE(assembly.AddExpression("^a", 5));
  struct Case {
    std::string line;
    int row;  // 0: none
  } cases[] = {
      {"12 ab", 1}, {"aab", 2}, {"a7", 3}, {"A7 x1", 3}, {"a x1", 4}, {"12x3", 4}, {"ac", 5}, {"b", 0}, {"", 0},
      {"b\fa", 5},
  };
  for (const Case& c : cases) {
    assembly.calls.clear();
    Line(assembly, c.line);
    int row = assembly.calls.empty() ? 0 : std::get<1>(assembly.calls.back());
    EXPECT_EQ(row, c.row) << c.line;
  }
}

TEST(RegexAssemblyTest, AnsiCodePageLettersAndCases) {
  using kelo::parsers::AnsiRegex;
  struct Case {
    const char* pattern;
    std::string text;
    bool icase;
    bool found;
  } cases[] = {
      {"^\\w+$", "St\xE9rilisation", false, true},
      {"^\\w+$", "\x8Arka\x9E", false, true},          // Šrkaž
      {"^\\w+$", "134\xB0", false, false},             // degree sign is no letter
      {"^\\d+\\xB0C$", "134\xB0" "C", false, true},
      {"\xC9TAPE", "\xE9tape", true, true},            // É / é
      {"\x8A", "\x9A", true, true},                    // Š / š
      {"\xFF", "\x9F", true, true},                    // ÿ / Ÿ
      {"[[:alpha:]]", "\xB5", false, true},            // µ
      {"[[:upper:]]", "\xDF", false, false},           // ß has no upper case here
      {"\\s", "a\xA0" "b", false, true},               // no-break space
      {"[[:punct:]]", "\x80", false, true},            // euro sign
      {"^[a-z]+$", "ABC", true, true},
  };
  for (const Case& c : cases) {
    auto flags = c.icase ? boost::regex_constants::icase : boost::regex_constants::normal;
    AnsiRegex expression(c.pattern, flags);
    EXPECT_EQ(boost::regex_search(c.text, expression), c.found) << c.pattern << " on " << c.text;
  }
}

TEST(RegexAssemblyTest, AnExpressionTooComplexForALineCountsAsNoMatch) {
  CRecordingRegex assembly;
  assembly.AddExpression("(a*)*b", 1);
  assembly.AddExpression("^a", 2);
  CTokenPtr token = Line(assembly, std::string(60, 'a'));
  ASSERT_FALSE(assembly.calls.empty());
  EXPECT_EQ(std::get<1>(assembly.calls.back()), 2);
  EXPECT_TRUE(token);
}

}  // namespace
