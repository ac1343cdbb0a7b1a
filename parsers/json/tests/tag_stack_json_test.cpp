#include <gtest/gtest.h>

#include "parsers/json/tag_stack_json.h"

namespace {

using namespace kelo::parsers::json;

TEST(TagStackJsonTest, PathsNameMembersAndCountElements) {
  CTagStackJson stack;
  stack.Push(CJsonValue(JSON_DOCUMENT, nullptr));
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  stack.Push(CJsonValue(JSON_OBJECT, "Report"));
  stack.Push(CJsonValue(JSON_ARRAY, "phases"));
  EXPECT_EQ(stack.GetPath(0, nullptr), "Report|phases");
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, nullptr), "Report|phases|0");
  stack.CountValue();
  stack.CountValue();
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, nullptr), "Report|phases|2");
  // An element without a name is named by its index.
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, "name"), "Report|phases|2|name");
  stack.CountValue();  // not an array on top: nothing counts
  stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_EQ(stack.GetPath(0, ""), "Report|phases|3");
  stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  stack.Pop(CJsonValue(JSON_ARRAY, "phases"));
  stack.Push(CJsonValue(JSON_OBJECT, ""));
  EXPECT_EQ(stack.GetPath(0, "x"), "Report|x");
  EXPECT_EQ(stack.GetPath(CTagStackJson::kKeepEmptyNames, "x"), "Report||x");
  for (int i = 0; i < 5; ++i) stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_EQ(stack.GetDepth(), 0u);
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, nullptr), "");
}

TEST(TagStackJsonTest, SeparatorAndIndexFormatAreTheCallers) {
  CTagStackJson stack("/", "[%lu]");
  stack.Push(CJsonValue(JSON_ARRAY, "list"));
  stack.Push(CJsonValue(JSON_ARRAY, nullptr));
  stack.CountValue();
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, nullptr), "list/[0]/[1]");
}

}  // namespace
