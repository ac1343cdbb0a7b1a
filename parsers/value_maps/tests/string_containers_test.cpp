/*
 * Checks three text containers: a stack that keeps arrival order, a set that keeps each text once,
 * and a tag stack that builds paths. The tests work on local objects and share no state, so they
 * can run in any order. Null, empty and repeated texts and differences in case are covered along
 * with the plain ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/value_maps/string_set.h"
#include "parsers/value_maps/string_stack.h"
#include "parsers/value_maps/tag_stack.h"

using kelo::parsers::CStackBase;
using kelo::parsers::CStackString;
using kelo::parsers::CStringSet;
using kelo::parsers::CTagStack;

namespace {

// Takes texts from the front until none is left, so the result is in push order and the stack
// passed in ends up empty.
std::vector<std::string> Drain(CStackString& stack) {
  std::vector<std::string> texts;
  while (!stack.IsEmpty()) {
    texts.push_back(stack.First());
    stack.Pop(true);
  }
  return texts;
}

TEST(StringStackTest, TheBaseHoldsNothingAndRefusesEveryText) {
  CStackBase base;
  EXPECT_TRUE(base.IsEmpty());
  EXPECT_TRUE(base.Clear());
  EXPECT_FALSE(base.Push("a"));
  EXPECT_FALSE(base.Pop(true));
  EXPECT_FALSE(base.Contains("a"));
  EXPECT_EQ(base.First(), "");
  EXPECT_EQ(base.Last(), "");
}

// From a, b, c a front pop leaves b, c and a back pop leaves a, b.
TEST(StringStackTest, PopTakesTheFrontOrTheBack) {
  struct Case {
    bool front;
    std::vector<std::string> left;
  } cases[] = {{true, {"b", "c"}}, {false, {"a", "b"}}};
  for (const Case& c : cases) {
    CStackString stack;
    for (const char* text : {"a", "b", "c"}) ASSERT_TRUE(stack.Push(text));
    EXPECT_TRUE(stack.Pop(c.front));
    EXPECT_EQ(Drain(stack), c.left) << c.front;
  }
}

TEST(StringStackTest, AnEmptyStackAnswersTheEmptyTextAndRefusesAPop) {
  CStackString stack;
  EXPECT_EQ(stack.First(), "");
  EXPECT_EQ(stack.Last(), "");
  EXPECT_FALSE(stack.Pop(true));
  EXPECT_FALSE(stack.Pop(false));
  // A refused null must not leave an empty text behind, which the emptiness check after it would
  // show.
  EXPECT_FALSE(stack.Push(nullptr));
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(StringStackTest, LastTellsARepeatFromANewTextByteForByte) {
  CStackString stack;
  stack.Push("Door open");
  stack.Push("Door closed");
  EXPECT_EQ(stack.Last(), "Door closed");
  EXPECT_EQ(stack.First(), "Door open");
  EXPECT_TRUE(stack.Contains("Door open"));
  EXPECT_FALSE(stack.Contains("door open"));
  EXPECT_FALSE(stack.Contains(nullptr));
  EXPECT_TRUE(stack.Clear());
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(StringSetTest, EachTextOnceAndCaseCounts) {
  CStringSet set;
  EXPECT_TRUE(set.Add("Pressure low"));
  EXPECT_FALSE(set.Add("Pressure low"));
  EXPECT_TRUE(set.Add("pressure low"));
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_EQ(set.GetCount(), 2u);
  EXPECT_TRUE(set.Contains("Pressure low"));
  EXPECT_FALSE(set.Contains("PRESSURE LOW"));
  EXPECT_FALSE(set.Contains(nullptr));
  // Ascending bytes: capitals before small letters, a CP1252 letter last.
  set.Add("\xC9tape");
  EXPECT_EQ(std::vector<std::string>(set.Texts().begin(), set.Texts().end()),
            (std::vector<std::string>{"Pressure low", "pressure low", "\xC9tape"}));
  set.Clear();
  EXPECT_FALSE(set.Contains("Pressure low"));
}

// A null name adds nothing, so a, null, b gives a|b, while an empty name is pushed and gives a||b.
// At the bottom an empty name leaves the path empty, so b gets no separator before it.
TEST(TagStackTest, PathsOfNamesWithEmptyOnes) {
  struct Case {
    const char* separator;
    std::vector<const char*> names;
    const char* path;
  } cases[] = {
      {CTagStack::kDefaultSeparator, {"a", "", "b"}, "a||b"},
      {CTagStack::kDefaultSeparator, {"", "b"}, "b"},
      {CTagStack::kDefaultSeparator, {"a", nullptr, "b"}, "a|b"},
      {"/", {"Results", "3", "Value"}, "Results/3/Value"},
      {nullptr, {"x", "y"}, "x|y"},
      {CTagStack::kDefaultSeparator, {}, ""},
  };
  for (const Case& c : cases) {
    CTagStack stack(c.separator);
    for (const char* name : c.names) stack.Push(name);
    EXPECT_EQ(stack.GetPath(), c.path) << c.path;
  }
}

TEST(TagStackTest, PopTakesTheTopWithoutComparingTheName) {
  CTagStack stack;
  stack.Push("a");
  stack.Push("b");
  stack.Pop("not b");
  EXPECT_EQ(stack.GetPath(), "a");
  stack.Pop(nullptr);
  EXPECT_EQ(stack.GetPath(), "a");
  stack.Pop("a");
  // The pop before this one emptied the stack; this one finds nothing to remove and the depth
  // stays 0.
  stack.Pop("a");
  EXPECT_EQ(stack.GetDepth(), 0u);
}

}  // namespace
