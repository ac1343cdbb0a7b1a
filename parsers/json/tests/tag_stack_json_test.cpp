/*
 * Checks how CTagStackJson turns Push, Pop and count calls into key paths, without any JSON text.
 * The tests play the reader's part: they push a value for an opened container, pop it on close,
 * and count values that open nothing. Order matters, since an element's index depends on what the
 * enclosing array has counted before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/json/tag_stack_json.h"

namespace {

using namespace kelo::parsers::json;

TEST(TagStackJsonTest, PathsNameMembersAndCountElements) {
  CTagStackJson stack;
  stack.Push(CJsonValue(JSON_DOCUMENT, nullptr));
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  stack.Push(CJsonValue(JSON_OBJECT, "Report"));
  stack.Push(CJsonValue(JSON_ARRAY, "phases"));
  // The document and the nameless root object add neither text nor separator, so four entries give
  // two path parts.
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
  // The object just closed has counted as one element: it was named 2, so this one is named 3. The
  // CountValue made while it was on top changed nothing.
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_EQ(stack.GetPath(0, ""), "Report|phases|3");
  stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  stack.Pop(CJsonValue(JSON_ARRAY, "phases"));
  stack.Push(CJsonValue(JSON_OBJECT, ""));
  EXPECT_EQ(stack.GetPath(0, "x"), "Report|x");
  // kKeepEmptyNames keeps the place of the empty-named level, which shows as two separators in a
  // row.
  EXPECT_EQ(stack.GetPath(CTagStackJson::kKeepEmptyNames, "x"), "Report||x");
  // Four entries are left, so the fifth pop meets an empty stack and must leave the depth at 0.
  // The pops also remove the document and named entries, although the value passed matches
  // neither.
  for (int i = 0; i < 5; ++i) stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_EQ(stack.GetDepth(), 0u);
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, nullptr), "");
}

TEST(TagStackJsonTest, SeparatorAndIndexFormatAreTheCallers) {
  CTagStackJson stack("/", "[%lu]");
  stack.Push(CJsonValue(JSON_ARRAY, "list"));
  stack.Push(CJsonValue(JSON_ARRAY, nullptr));
  stack.CountValue();
  // The format applies both to the inner array's place in its parent and to the appended index.
  EXPECT_EQ(stack.GetPath(CTagStackJson::kAppendIndex, nullptr), "list/[0]/[1]");
}

// The key paths of the Zared report families: objects and arrays inside an
// array named from 0, scalars of an array counted from 1 (counted first,
// then named), a scalar member under its object.
TEST(TagStackJsonTest, NestedArraysAndArraysOfObjectsNameEveryValue) {
  struct Event {
    char what;  // o open, v value, c close
    JsonType type;
    const char* name;
  };
  struct Case {
    std::vector<Event> events;
    std::vector<std::string> paths;
  } cases[] = {
      // {"KeloDataX":{"A":[["a","b"],["c"]]}}
      {{{'o', JSON_DOCUMENT, nullptr}, {'o', JSON_OBJECT, nullptr}, {'o', JSON_OBJECT, "KeloDataX"},
        {'o', JSON_ARRAY, "A"}, {'o', JSON_ARRAY, nullptr}, {'v', JSON_STRING, nullptr}, {'v', JSON_STRING, nullptr},
        {'c', JSON_ARRAY, nullptr}, {'o', JSON_ARRAY, nullptr}, {'v', JSON_STRING, nullptr}},
       {"KeloDataX|A|0|1", "KeloDataX|A|0|2", "KeloDataX|A|1|1"}},
      // {"KeloDataSpuprosContent":[{"CycleNo":1}]}
      {{{'o', JSON_DOCUMENT, nullptr}, {'o', JSON_OBJECT, nullptr}, {'o', JSON_ARRAY, "KeloDataSpuprosContent"},
        {'o', JSON_OBJECT, nullptr}, {'v', JSON_INT, "CycleNo"}},
       {"KeloDataSpuprosContent|0|CycleNo"}},
  };
  for (const Case& c : cases) {
    CTagStackJson stack;
    std::vector<std::string> paths;
    for (const Event& e : c.events) {
      const CJsonValue value(e.type, e.name);
      if (e.what == 'o') stack.Push(value);
      if (e.what == 'c') stack.Pop(value);
      if (e.what == 'v') {
        // Counting before naming makes scalars start at 1: "a" raises the inner array from 0 to 1
        // and is named A|0|1. With an object on top, as for CycleNo, the value's own name ends the
        // path.
        stack.CountScalar();
        paths.push_back(stack.GetPath(CTagStackJson::kAppendIndex, e.name));
      }
    }
    EXPECT_EQ(paths, c.paths);
  }
}

TEST(TagStackJsonTest, CountersAndElementNamesOfTheInnermostEntries) {
  CTagStackJson stack;
  // -1 tells an empty stack from an array with nothing counted yet, which gives 0.
  EXPECT_EQ(stack.GetCounter(), -1);
  EXPECT_FALSE(stack.IsInArray());
  stack.Push(CJsonValue(JSON_ARRAY, "rows"));
  EXPECT_TRUE(stack.IsInArray());
  EXPECT_EQ(stack.GetCounter(), 0);
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  stack.Push(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_FALSE(stack.IsInArray());
  stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  // The outer object is still on the stack, so the answer is its own place, 0, and not the array's
  // next one.
  EXPECT_EQ(stack.GetElementName(CJsonValue(JSON_OBJECT, nullptr), false), "0") << "the object being closed";
  EXPECT_EQ(stack.GetElementName(CJsonValue(JSON_OBJECT, "own"), false), "own");
  stack.Pop(CJsonValue(JSON_OBJECT, nullptr));
  EXPECT_EQ(stack.GetCounter(), 1);
  EXPECT_EQ(stack.GetElementName(CJsonValue(JSON_OBJECT, nullptr), true), "1");
  EXPECT_EQ(stack.GetCounter(), 2) << "advancing counts on";
}

}  // namespace
