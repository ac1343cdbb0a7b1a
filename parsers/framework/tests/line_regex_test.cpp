/*
 * Holds the quick line matcher against the general regex engine. GeneralSearch and QuickSearch
 * bring both results into one form, a list of group offsets, so that a plain comparison covers the
 * match and each group. Fixed expressions cover typical printouts and one-pass matching, and
 * another list names constructs that Compile must refuse. A generator then builds random
 * expressions from the supported subset and tries them on random lines, including bytes above 0x7F
 * and NUL.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/framework/line_regex.h"

namespace {

using kelo::parsers::AnsiRegex;
using kelo::parsers::LineRegex;

// What the general engine finds: group offsets, -1 for unmatched groups;
// empty when nothing matches.
std::vector<int> GeneralSearch(const std::string& pattern, const std::string& line) {
  AnsiRegex regex(pattern);
  boost::match_results<const char*> m;
  const char* text = line.data();
  if (!boost::regex_search(text, text + line.size(), m, regex, boost::match_default)) return {};
  // Two slots a group, start and end, with the whole match first. For "(\d+):(\d+)(x)?" on "at
  // 12:30 h" this gives 3, 8, 3, 5, 6, 8, -1, -1.
  std::vector<int> slots;
  for (std::size_t g = 0; g < m.size(); ++g) {
    slots.push_back(m[g].matched ? static_cast<int>(m[g].first - text) : -1);
    slots.push_back(m[g].matched ? static_cast<int>(m[g].second - text) : -1);
  }
  return slots;
}

// Empty when nothing matches; fails the test when the quick matcher gives up.
std::vector<int> QuickSearch(const LineRegex& regex, const std::string& line) {
  std::vector<int> slots;
  LineRegex::Result result = regex.Search(line.data(), static_cast<unsigned>(line.size()), slots);
  EXPECT_NE(result, LineRegex::Result::kUndecided) << line;
  // The slots count for a match alone; whatever a failed search left in them is dropped.
  return result == LineRegex::Result::kMatch ? slots : std::vector<int>();
}

TEST(LineRegexTest, PrintoutExpressionsFindWhatTheGeneralEngineFinds) {
  const char* patterns[] = {
      "^Program\\s*:\\s*(.+)$",
      "^Cycle\\s+No\\.?\\s*(\\d+)",
      "^(\\d{2}):(\\d{2}):(\\d{2})\\s+(\\d+[.,]\\d)\\s*\\xB0C\\s+(\\d+[.,]\\d+)\\s*bar",
      "^Result\\s*:\\s*(OK|FAILED)",
      "(\\d+):(\\d+)(x)?",
      "Temp(?:erature)?\\s*=\\s*([-+]?\\d+(?:[.,]\\d*)?)",
      "^\\s*$",
      // Three group marks at one position.
      "((\\d+)(:))(\\d+)",
  };
  const char* lines[] = {
      "Program : 134\xB0" "C Universal", "Program:", "Cycle No. 12", "CycleNo 3", "Cycle No.x",
      "08:01:02  134.5 \xB0" "C  2.185 bar", "08:01:02 134,5\xB0" "C 2,1bar", "08:01:0  134.5 \xB0" "C 2.1 bar",
      "Result : OK", "Result:FAILED", "Result : FAIL", "at 12:30 h", "12:30x", "Temp = -12,", "Temperature=+7.25",
      "", "   ", " x ", "\xA0", "Stage Sterilisation \xE9t\xE9",
  };
  for (const char* pattern : patterns) {
    auto quick = LineRegex::Compile(pattern);
    // A null result means the expression lies outside the subset, in which case the comparison
    // below would test nothing.
    ASSERT_NE(quick, nullptr) << pattern;
    for (const char* line : lines) {
      EXPECT_EQ(QuickSearch(*quick, line), GeneralSearch(pattern, line)) << pattern << " on '" << line << "'";
    }
  }
}

// Expressions without choices run in one pass: fixed characters between
// runs are read together, group marks fall inside them or at a run's end,
// and a long fixed count is taken as a run of that length.
TEST(LineRegexTest, OnePassExpressionsSetEveryGroupWhereTheGeneralEngineDoes) {
  // The counts 16 and 17 meet lines with 16, 17 and 18 digits between x and y, so a fixed count
  // that took one digit too many or too few would show.
  const char* patterns[] = {
      "(\\d{2}):(\\d{2}):(\\d{2})\\s+(\\d+)",
      "^(a)(b)(c)(d)(e)(f)$",
      "x(\\d{17})y",
      "x(\\d{16})y",
      "((a))((b))",
      "()",
      "^()",
      "(a{2,})()$",
      "\\s*(\\w+)\\s*=\\s*(\\d+)[.,](\\d{3})\\s*$",
      "b{3}:{2}c",
  };
  const char* lines[] = {
      "", "08:01:02   17", "t 08:01:02 3", "08:01:0 17", "abcdef", "abcdefg", "x12345678901234567y",
      "x1234567890123456y", "x123456789012345678y", "zab", "aaaa", "baaa", "  width = 12,345  ", "width=1.2345", "bbb::c", "abbb::c bbb:c",
  };
  for (const char* pattern : patterns) {
    auto quick = LineRegex::Compile(pattern);
    ASSERT_NE(quick, nullptr) << pattern;
    for (const char* line : lines) {
      EXPECT_EQ(QuickSearch(*quick, line), GeneralSearch(pattern, line)) << pattern << " on '" << line << "'";
    }
  }
}

TEST(LineRegexTest, ConstructsOutsideTheSubsetAreLeftToTheGeneralEngine) {
  // Mixes constructs with a meaning of their own, such as lazy repeats, back references and
  // look-ahead, with malformed ones such as "x{3" and "a|*". Refusing matters because a matcher
  // that guessed at them could silently differ from the general engine.
  for (const char* pattern : {"(a+)+", "(ab)*", "(ab)??", "a*?", "a++", "(?i)abc", "\\bword", "(a)\\1", "[[:alpha:]]", "[a-\\d]",
                              "[\\x80-\\xFF]", "\\p{L}", "a{,3}", "x{3", "(?=a)", "a|*", "[a-c-e]", "\\v"}) {
    EXPECT_EQ(LineRegex::Compile(pattern), nullptr) << pattern;
  }
}

// Random expressions of the subset over random lines: the quick matcher must
// agree with the general engine on every match and every group.
class RandomPattern {
 public:
  // Keeps a reference, so patterns and lines draw from the one random sequence of the test.
  explicit RandomPattern(std::mt19937& random) : m_random(random) {}

  std::string Make() {
    std::string pattern;
    if (Chance(3)) pattern += '^';
    pattern += Alternation(0);
    if (Chance(4)) pattern += '$';
    return pattern;
  }

 private:
  // True on average once in oneIn calls.
  bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(m_random) == 0; }
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(m_random)];
  }

  std::string Alternation(int depth) {
    std::string out = Sequence(depth);
    while (Chance(4)) out += "|" + Sequence(depth);
    return out;
  }

  std::string Sequence(int depth) {
    std::string out;
    // Zero atoms are allowed, which yields empty groups and empty alternatives.
    int count = std::uniform_int_distribution<int>(0, 4)(m_random);
    for (int i = 0; i < count; ++i) out += Atom(depth);
    return out;
  }

  std::string Atom(int depth) {
    // Groups open at depth 0 and 1, so they nest at most two deep and the recursion ends.
    if (depth < 2 && Chance(5)) {
      // Repeated entries are weights: a plain ")" comes up in three of seven picks. The repeat
      // counts stop at 1, because the subset excludes groups that repeat more often.
      static const char* const kGroupEnds[] = {")", ")", ")", ")?", ")?", "){0, 1}", "){1,1}"};
      return (Chance(3) ? "(?:" : "(") + Alternation(depth + 1) + Pick(kGroupEnds);
    }
    static const char* const kSingles[] = {"a",   "b",     "1",    " ",     ":",      "\\.",    ".",
                                           "\\d", "\\s",   "\\w",  "\\D",   "\\W",    "\\S",    "[ab]",
                                           "[^a1]", "[a-c]", "[\\d.]", "\\xB0", "\\xE9", "[-a]", "_"};
    static const char* const kQuantifiers[] = {"",      "",     "",       "*",        "+",   "?",   "{1,2}",
                                               "{2}",   "{0,}", "{0, 1}", "{ 1 ,2 }", "{3}", "{5}", "{17}"};
    return std::string(Pick(kSingles)) + Pick(kQuantifiers);
  }

  std::mt19937& m_random;
};

TEST(LineRegexTest, RandomExpressionsAgreeWithTheGeneralEngine) {
  std::mt19937 random(20240312);
  RandomPattern generator(random);
  const char alphabet[] = {'a', 'b', 'c', '1', '2', ' ', ':', '.', '_', '-', '\xB0', '\xE9', '\xA0', '\0'};
  int compared = 0;
  for (int p = 0; p < 400; ++p) {
    std::string pattern = generator.Make();
    // The generator can produce text the general engine rejects. Such a pattern has nothing to be
    // compared with and is skipped.
    try {
      AnsiRegex check(pattern);
    } catch (...) {
      continue;  // not an expression at all
    }
    auto quick = LineRegex::Compile(pattern.c_str());
    ASSERT_NE(quick, nullptr) << pattern;
    for (int l = 0; l < 40; ++l) {
      std::string line;
      int length = std::uniform_int_distribution<int>(0, 20)(random);
      // The upper index 13 belongs to the 14 entries of the alphabet and has to change along with
      // them. NUL is among them, so the line length must come from the string, not from a
      // terminator.
      for (int i = 0; i < length; ++i) line += alphabet[std::uniform_int_distribution<int>(0, 13)(random)];
      ASSERT_EQ(QuickSearch(*quick, line), GeneralSearch(pattern, line)) << pattern << " on '" << line << "'";
      ++compared;
    }
  }
  // Keeps the test from passing on skipped patterns: of 400 patterns with 40 lines each, more than
  // 300 must have been compared.
  EXPECT_GT(compared, 12000);
}

}  // namespace
