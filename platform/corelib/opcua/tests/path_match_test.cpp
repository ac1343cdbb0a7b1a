// The wildcard match of value paths, and its time on the patterns that
// make a backtracking matcher exponential.
#include <gtest/gtest.h>

#include <string>

#include "platform/corelib/opcua/path_match.h"

namespace kelo::opcua {
namespace {

TEST(OpcuaPathMatchTest, StarsAndQuestionMarks) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"A|*|C", "A|B|C", true},   {"A|*|C", "A|B", false},       {"A|*|C", "X", false},
      {"*", "", true},            {"", "", true},                {"", "a", false},
      {"a?c", "abc", true},       {"a?c", "ac", false},          {"**a", "a", true},
      {"a*b*c", "a_x_b_y_c", true}, {"a*b*c", "a_x_c_y_b", false}, {"ReadResponse|*", "readresponse|x", false},
      {"*|Value|Data", "Results|00001|Value|Data", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchPath(c.pattern, c.text), c.matches) << c.pattern << " on " << c.text;
}

TEST(OpcuaPathMatchTest, PatternsOfManyStarsStayFast) {
  // 30 stars against 10000 characters without the final b: a matcher that
  // tries every split never ends; this one does in about 300000 steps.
  std::string pattern;
  for (int i = 0; i < 30; ++i) pattern += "*a";
  pattern += "*b";
  EXPECT_FALSE(MatchPath(pattern, std::string(10000, 'a')));
  EXPECT_TRUE(MatchPath(pattern, std::string(10000, 'a') + "b"));
}

}  // namespace
}  // namespace kelo::opcua
