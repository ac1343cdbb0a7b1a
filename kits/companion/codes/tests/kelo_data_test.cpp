/*
 * Checks the value list in three parts: lookup by name, the conversions of each kind of value, and
 * what a copy shares with its source. The lists are built through Append as callers would do it,
 * and nested ones are held by shared pointers to const.
 */
#include "kits/companion/codes/kelo_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo::controller {
namespace {

TEST(KeloDataTest, GetValueAnswersTheLastElementOfTheExactName) {
  CKeloData data;
  data.Append("ProcID", 12);
  data.Append("Name", std::string("first"));
  data.Append("", std::string("unnamed"));
  data.Append("Name", std::string("later"));
  data.Append("Count", -7);
  // Names match as a whole: neither case nor the trailing blank in "Name " is forgiven, and the
  // empty name finds the unnamed element.
  const std::pair<const char*, const char*> cases[] = {
      {"Name", "later"}, {"ProcID", "12"}, {"Count", "-7"}, {"", "unnamed"},
      {"name", ""},      {"NAME", ""},     {"Missing", ""}, {"Name ", ""},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(data.GetValue(name), text) << name;
  EXPECT_EQ(data.Count(), 5u);
}

TEST(KeloDataTest, ElementsReadAsIntegerOrTextWhateverTheyHold) {
  auto nested = std::make_shared<CKeloData>();
  nested->Append("a", 1);
  nested->Append("b", std::string("two"));
  struct Case {
    const char* what;
    KeloValue value;
    std::int32_t integer;
    const char* text;
    std::size_t count;
  };
  // The lowest integer is written as a subtraction because 2147483648 does not fit an int. Texts
  // that are no whole number read as 0 but keep their text unchanged.
  const Case cases[] = {
      {"integer", -2147483647 - 1, -2147483647 - 1, "-2147483648", 0},
      {"decimal text", std::string("42"), 42, "42", 0},
      {"negative text", std::string("-5"), -5, "-5", 0},
      {"text beyond 32 bits", std::string("2147483648"), 0, "2147483648", 0},
      {"text with a tail", std::string("12a"), 0, "12a", 0},
      {"text with a blank", std::string(" 12"), 0, " 12", 0},
      {"empty text", std::string(), 0, "", 0},
      {"list", std::shared_ptr<const CKeloData>(nested), 0, "1 two ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeloElement element{"x", c.value};
    EXPECT_EQ(element.AsInteger(), c.integer);
    EXPECT_EQ(element.AsText(), c.text);
    EXPECT_EQ(element.Count(), c.count);
  }
}

TEST(KeloDataTest, ACopyHasItsOwnElementsAndSharesNestedLists) {
  auto nested = std::make_shared<CKeloData>();
  nested->Append("inner", 1);
  CKeloData data;
  data.Append("list", std::shared_ptr<const CKeloData>(nested));
  data.Append("n", 2);
  CKeloData copy = data;
  copy.Append("n", 3);
  ASSERT_TRUE(copy.Erase(0));
  // The copy held the list and two elements named "n"; after the first erase only indexes 0 and 1
  // are left.
  EXPECT_FALSE(copy.Erase(2));
  EXPECT_EQ(data.Count(), 2u);
  EXPECT_EQ(data.GetValue("n"), "2");
  EXPECT_EQ(copy.GetValue("n"), "3");
  // Shared pointers compare by address, so equality here proves one shared list, not two lists
  // with equal contents.
  EXPECT_EQ(CKeloData(data).At(0)->value, data.At(0)->value);  // the same nested list
  EXPECT_EQ(data.At(2), nullptr);
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0u);
  EXPECT_EQ(CKeloData().Count(), 0u);
}

}  // namespace
}  // namespace kelo::controller
