/*
 * Reads JSON texts into node trees and checks the links, the values as variants, the unescaped
 * strings, the error reports and the lookups by name. Tree holds the text, the allocator and the
 * result together, because the nodes are valid only while the first two live; its constructor does
 * the reading. The last test needs no tree: it builds single CJsonValue nodes from event texts and
 * converts them to variants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "parsers/json/json_block_allocator.h"
#include "parsers/json/json_limits.h"
#include "parsers/json/json_tree.h"
#include "parsers/json/json_tree_errors.h"
#include "platform/atl/ccomvariant.h"

namespace {

using namespace kelo::parsers::json;
namespace errors = kelo::parsers::json::tree_errors;

// A writable copy of a text and the tree read from it.
struct Tree {
  explicit Tree(std::string json) : text(json.begin(), json.end()) {
    // The reader is given no length and finds the end at this zero, so an error at the end of the
    // text points here: the unclosed array with 7 characters below fails at offset 7.
    text.push_back('\0');
    ok = ParseJsonTree(text.data(), allocator, &root, &error);
  }
  std::size_t Offset() const { return static_cast<std::size_t>(error.position - text.data()); }

  std::vector<char> text;
  JsonBlockAllocator allocator;
  JsonNode* root = nullptr;
  JsonTreeError error;
  bool ok = false;
};

CComVariant ValueOf(const std::string& json, const char* name = "v") {
  Tree tree(json);
  EXPECT_TRUE(tree.ok) << json << ": " << (tree.error.description ? tree.error.description : "");
  // Only the variant leaves: the tree and its nodes are gone on return, so a test that needs a
  // node must keep a Tree of its own.
  return GetJsonVariant(tree.root, name, false);
}

TEST(JsonTreeTest, BuildsTheTreeInOrder) {
  Tree tree(R"({"a":[1,2.5,true,null,"x"],"b":{"c":false}})");
  ASSERT_TRUE(tree.ok);
  ASSERT_NE(tree.root, nullptr);
  EXPECT_EQ(tree.root->type, JSON_OBJECT);
  const JsonNode* a = tree.root->first_child;
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->name, "a");
  std::vector<JsonType> types;
  for (const JsonNode* n = a->first_child; n != nullptr; n = n->next) {
    types.push_back(n->type);
    EXPECT_EQ(n->parent, a);
  }
  EXPECT_EQ(types, (std::vector<JsonType>{JSON_INT, JSON_FLOAT, JSON_BOOL, JSON_NULL, JSON_STRING}));
  EXPECT_EQ(a->last_child->text_length, 1u);
  EXPECT_EQ(DescribeJsonValue(a), "Type: JSON_ARRAY; Name: a");
  EXPECT_EQ(DescribeJsonValue(a->first_child), "Type: JSON_INT");
  // The root, a and its five elements, b and c make nine; names and brackets take no node of their
  // own.
  EXPECT_EQ(tree.allocator.GetNodeCount(), 9u);
}

// Integers never wrap: beyond 64 bits they become double-precision floats,
// as do floats beyond single range.
TEST(JsonTreeTest, NumbersConvertByTheirRange) {
  // The borders decide the type: 2147483647 is the largest VT_INT, so 2147483648 turns to VT_I8,
  // and 9223372036854775808, one above the signed 64-bit range, to VT_R8. For floats the border is
  // about 3.4e38, which 1e39 passes. Underflow does not widen: 1e-999 stays VT_R4 and reads 0,
  // while 1e999 is VT_R8 and infinite.
  struct Case {
    const char* json;
    VARTYPE vt;
    double value;
  } cases[] = {
      {R"({"v":7})", VT_INT, 7},
      {R"({"v":-2147483648})", VT_INT, -2147483648.0},
      {R"({"v":2147483648})", VT_I8, 2147483648.0},
      {R"({"v":-9000000000})", VT_I8, -9e9},
      {R"({"v":9223372036854775807})", VT_I8, 9223372036854775807.0},
      {R"({"v":9223372036854775808})", VT_R8, 9223372036854775808.0},
      {R"({"v":-99999999999999999999})", VT_R8, -1e20},
      {R"({"v":1.5e2})", VT_R4, 150},
      {R"({"v":-0.25})", VT_R4, -0.25},
      {R"({"v":1E3})", VT_R4, 1000},
      {R"({"v":1e39})", VT_R8, 1e39},
      {R"({"v":1.})", VT_R4, 1},
      {R"({"v":1e-999})", VT_R4, 0},
      {R"({"v":1e999})", VT_R8, HUGE_VAL},
      {R"({"v":-0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001})", VT_R4, 0},
      {R"({"v":true})", VT_BOOL, -1},
      {R"({"v":false})", VT_BOOL, 0},
  };
  for (const Case& c : cases) {
    CComVariant value = ValueOf(c.json);
    ASSERT_EQ(value.vt, c.vt) << c.json;
    switch (value.vt) {
      case VT_INT:
        EXPECT_EQ(value.intVal, static_cast<int>(c.value)) << c.json;
        break;
      case VT_I8:
        // Both sides are rounded to double: 9223372036854775807 becomes 9223372036854775808 on
        // each, so the last digits of the largest integers are not compared.
        EXPECT_EQ(static_cast<double>(value.llVal), c.value) << c.json;
        break;
      case VT_R4:
        EXPECT_EQ(value.fltVal, static_cast<float>(c.value)) << c.json;
        break;
      case VT_R8:
        EXPECT_DOUBLE_EQ(value.dblVal, c.value) << c.json;
        break;
      case VT_BOOL:
        EXPECT_EQ(value.boolVal, static_cast<VARIANT_BOOL>(c.value)) << c.json;
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(ValueOf(R"({"v":null})").vt, VT_NULL);
  // An empty array and a missing name both give VT_EMPTY, so the variant alone cannot tell them
  // apart.
  EXPECT_EQ(ValueOf(R"({"v":[]})").vt, VT_EMPTY);
  EXPECT_EQ(ValueOf(R"({"v":1})", "w").vt, VT_EMPTY);
}

// Strings are kept whole: the code point 0, lone surrogates and characters
// the code page lacks become "?"; \u escapes are characters of the ANSI page.
TEST(JsonTreeTest, StringsAreUnescapedWhole) {
  struct Case {
    const char* json;
    std::string text;
  } cases[] = {
      {R"(["a\u0000b"])", "a?b"},
      {R"(["\u00e9\u0041"])", "\xE9" "A"},
      {R"(["\ud83d\ude00!"])", "?!"},
      {R"(["\ud83d"])", "?"},
      {R"(["\udc00\ud800x"])", "??x"},
      {R"(["\u4e2d"])", "?"},
      {R"(["\"\\\/\b\f\n\r\t"])", "\"\\/\b\f\n\r\t"},
  };
  for (const Case& c : cases) {
    Tree tree(c.json);
    ASSERT_TRUE(tree.ok) << c.json;
    const JsonNode* s = tree.root->first_child;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->text, s->text_length), c.text) << c.json;
    // Holds because the code point 0 was turned into "?"; a zero byte inside the text would stop
    // strlen early.
    EXPECT_EQ(std::strlen(s->text), s->text_length) << c.json;
  }
  std::string json = R"(["\u00e9\ud83d\ude00"])";
  std::vector<char> text(json.c_str(), json.c_str() + json.size() + 1);
  JsonBlockAllocator allocator;
  JsonNode* root = nullptr;
  ASSERT_TRUE(ParseJsonTree(text.data(), allocator, &root, nullptr, CP_UTF8));
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->first_child->text, "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(JsonTreeTest, ErrorsSayWhatWhereAndOnWhichLine) {
  // Numbers, words and escapes fail at their first character ([12a] at 1), stray characters where
  // they stand ([truex] at 5). A second root fails at its closing bracket, so {}{} gives 3. A
  // blank before the root is refused, though blanks behind it are taken.
  struct Case {
    const char* json;
    const char* description;
    std::size_t offset;
    int line;
  } cases[] = {
      {" {}", errors::kUnexpected, 0, 1},
      {"{}{}", errors::kSecondRoot, 3, 1},
      {"{]", errors::kMismatch, 1, 1},
      {"[\"a\x01\"]", errors::kControlCharacter, 3, 1},
      {"[\"\\u12g4\"]", errors::kBadCodePoint, 2, 1},
      {"[\"\\x\"]", errors::kBadEscape, 2, 1},
      {"[12a]", errors::kBadInteger, 1, 1},
      {"[-]", errors::kBadInteger, 1, 1},
      {"[1.2.3]", errors::kBadFloat, 1, 1},
      {"[1e]", errors::kBadFloat, 1, 1},
      {"[txyz]", errors::kUnknownIdentifier, 1, 1},
      {"[truex]", errors::kUnexpected, 5, 1},
      {"[1,\n[2]", errors::kNotClosed, 7, 2},
      {"[\"abc", errors::kUnexpected, 5, 1},
      // An escaped line feed before the error is no line of the text.
      {"{\"a\":\"x\\ny\",\n\"b\":?}", errors::kUnexpected, 17, 2},
      {"{\"a\":1}:", errors::kUnexpected, 7, 1},
      {"[1]x", errors::kUnexpected, 3, 1},
  };
  for (const Case& c : cases) {
    Tree tree(c.json);
    EXPECT_FALSE(tree.ok) << c.json;
    EXPECT_EQ(tree.root, nullptr) << c.json;
    EXPECT_STREQ(tree.error.description, c.description) << c.json;
    EXPECT_EQ(tree.Offset(), c.offset) << c.json;
    EXPECT_EQ(tree.error.line, c.line) << c.json;
  }
}

TEST(JsonTreeTest, TakesWhatTheDevicesSend) {
  Tree empty("");
  // Empty text is a success without a tree, so root has to be tested for null even when ok is
  // true.
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.root, nullptr);
  // Missing commas and colons are not looked for.
  Tree no_comma(R"({"a":1 "b":2})");
  ASSERT_TRUE(no_comma.ok);
  EXPECT_EQ(GetJsonVariant(no_comma.root, "b", false).intVal, 2);
  Tree trailing("[1,2]\r\n ");
  EXPECT_TRUE(trailing.ok);
}

TEST(JsonTreeTest, DeepNestingIsRefusedWithinItsBound) {
  const std::size_t hostile = 10000;
  Tree tree(std::string(hostile, '[') + std::string(hostile, ']'));
  EXPECT_FALSE(tree.ok);
  EXPECT_STREQ(tree.error.description, errors::kTooDeep);
  // Offsets count from 0, so the bracket at offset kMaxTreeNesting is the first one beyond the
  // bound. It takes no node, as the count below shows.
  EXPECT_EQ(tree.Offset(), kMaxTreeNesting);
  EXPECT_EQ(tree.allocator.GetNodeCount(), kMaxTreeNesting);
  Tree deepest(std::string(kMaxTreeNesting, '[') + std::string(kMaxTreeNesting, ']'));
  EXPECT_TRUE(deepest.ok);

  // The tree keeps a long string whole, 614400 characters here, where the streaming reader keeps
  // only the front of such a token.
  Tree huge("[\"" + std::string(600 * 1024, 'x') + "\"]");
  ASSERT_TRUE(huge.ok);
  EXPECT_EQ(huge.root->first_child->text_length, 600u * 1024u);
}

TEST(JsonTreeTest, FindSearchesDepthFirst) {
  Tree tree(R"({"k":{"x":1,"k":2},"y":{"k":3},"z":4})");
  ASSERT_TRUE(tree.ok);
  const JsonNode* first = FindJsonValue(tree.root, "k", false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, JSON_OBJECT);
  // With true the starting node itself is no match: first is named k, yet the k inside it is
  // found.
  const JsonNode* inner = FindJsonValue(first, "k", true);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->integer, 2);
  // The search stays below its start: this leaf yields nothing, though y holds another k further
  // on.
  EXPECT_EQ(FindJsonValue(inner, "k", true), nullptr);
  EXPECT_EQ(FindJsonValue(tree.root->first_child->next, "k", true)->integer, 3);
  EXPECT_EQ(FindJsonValue(tree.root, "K", false), nullptr);
  EXPECT_EQ(FindJsonValue(tree.root, nullptr, false), nullptr);
  EXPECT_EQ(FindJsonValue(nullptr, "k", false), nullptr);
  EXPECT_EQ(GetJsonVariant(tree.root, "z", false).intVal, 4);
}

}  // namespace

namespace {

// A value made from a streaming event reads the front of its text, and an
// integer beyond 64 bits becomes a double rather than wrapping.
TEST(JsonValueTest, EventTextsConvertByType) {
  // The streaming reader can deliver 1+5, as it reports the sign but passes the text on; only the
  // 1 in front is read. A lone minus has no digits and gives 0.
  struct Case {
    JsonType type;
    const char* text;
    VARTYPE vt;
    double value;
  } cases[] = {
      {JSON_INT, "12", VT_INT, 12},
      {JSON_INT, "1+5", VT_INT, 1},
      {JSON_INT, "-", VT_INT, 0},
      {JSON_INT, "-9000000000", VT_I8, -9e9},
      {JSON_INT, "99999999999999999999", VT_R8, 1e20},
      {JSON_FLOAT, "1e3", VT_R4, 1000},
      {JSON_FLOAT, "2.5x", VT_R4, 2.5},
      {JSON_BOOL, "true", VT_BOOL, -1},
      {JSON_BOOL, "txyz", VT_BOOL, 0},
  };
  for (const Case& c : cases) {
    CComVariant value = CJsonValue(c.type, "n", c.text).ToVariant();
    // Checked before ChangeType overwrites the type; with each case converted to double, one
    // comparison then serves integers, floats and booleans.
    ASSERT_EQ(value.vt, c.vt) << c.text;
    ASSERT_TRUE(SUCCEEDED(value.ChangeType(VT_R8)));
    EXPECT_DOUBLE_EQ(value.dblVal, c.value) << c.text;
  }
  EXPECT_EQ(CJsonValue(JSON_OBJECT, "").GetName(), nullptr);
  // The length is given because a view made from the literal alone would end at its zero byte,
  // with size 1 instead of 3.
  CJsonValue text(JSON_STRING, "k", std::string_view("a\0b", 3));
  EXPECT_EQ(text.GetText().size(), 3u);
  EXPECT_STREQ(text.GetName(), "k");
}

}  // namespace
