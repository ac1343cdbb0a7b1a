// The engine's table of index keys to node names.
#include "engines/user/node_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::user {
namespace {

// The factor spaces the numbers out, and the closing x ends the digits, so that no key is the
// start of another: 0 gives "Key0x", 1 gives "Key7919x".
std::string KeyOf(int i) { return "Key" + std::to_string(i * 7919) + "x"; }
std::string NodeOf(int i) { return "Node" + std::to_string(i); }

TEST(NodeTableTest, EveryKeyFindsItsNodeThroughGrowth) {
  constexpr int kEntries = 5000;
  NodeTable table;
  // This is KeyOf(0), the first key the loop below adds, so the same key is looked up before and
  // after it has an entry.
  EXPECT_EQ(table.Find("Key0x"), nullptr) << "an empty table";
  for (int i = 0; i < kEntries; ++i) ASSERT_TRUE(table.Add(KeyOf(i), NodeOf(i))) << i;
  EXPECT_EQ(table.size(), static_cast<size_t>(kEntries));
  // The look-ups wait until the last entry is in, so the early entries have been through all the
  // growth when they are read back.
  for (int i = 0; i < kEntries; ++i) {
    const char* node = table.Find(KeyOf(i));
    ASSERT_NE(node, nullptr) << i;
    EXPECT_EQ(std::string(node), NodeOf(i));
  }
  for (int i = kEntries; i < 2 * kEntries; ++i) EXPECT_EQ(table.Find(KeyOf(i)), nullptr) << i;
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find(KeyOf(1)), nullptr);
  // Add refuses a key the table holds, so true here shows that Clear dropped the old entry, and
  // "Again" that its node went too.
  EXPECT_TRUE(table.Add(KeyOf(1), "Again"));
  EXPECT_EQ(std::string(table.Find(KeyOf(1))), "Again");
}

// A slot holds a key and node that fit in it, the table's text holds longer
// ones: entries of both kinds, mixed, keep their nodes through growth.
TEST(NodeTableTest, ShortAndLongEntriesKeepTheirNodesThroughGrowth) {
  constexpr int kEntries = 600;
  // With lengths that change by three for keys and by two for nodes, six numbers in a row cover
  // the four mixes: 0 is long in both, 1 short in both, 2 has a long node alone, 3 a long key
  // alone.
  auto key_of = [](int i) { return i % 3 == 0 ? KeyOf(i) + std::string(60, 'k') : KeyOf(i); };
  auto node_of = [](int i) { return i % 2 == 0 ? NodeOf(i) + std::string(40, 'n') : NodeOf(i); };
  NodeTable table;
  for (int i = 0; i < kEntries; ++i) ASSERT_TRUE(table.Add(key_of(i), node_of(i))) << i;
  for (int i = 0; i < kEntries; ++i) {
    const char* node = table.Find(key_of(i));
    ASSERT_NE(node, nullptr) << i;
    EXPECT_EQ(std::string(node), node_of(i)) << i;
  }
  // Entry 0 was stored under "Key0x" and sixty k, so its first five characters must find nothing.
  EXPECT_EQ(table.Find(KeyOf(0)), nullptr) << "a long key's start is not the key";
}

TEST(NodeTableTest, KeysCompareAsStorageNames) {
  NodeTable table;
  ASSERT_TRUE(table.Add("AbcDef", "First"));
  const struct {
    const char* key;
    const char* node;  // null: not found
  } kCases[] = {{"AbcDef", "First"}, {"abcdef", "First"}, {"ABCDEF", "First"}, {"AbcDe", nullptr},
                {"AbcDefg", nullptr}, {"", nullptr},      {"Ab\xC3\xA9", nullptr}};
  for (const auto& c : kCases) {
    const char* node = table.Find(c.key);
    // A null node has to be told apart before a std::string is built from it.
    if (c.node == nullptr) {
      EXPECT_EQ(node, nullptr) << c.key;
    } else {
      ASSERT_NE(node, nullptr) << c.key;
      EXPECT_EQ(std::string(node), c.node) << c.key;
    }
  }
  EXPECT_FALSE(table.Add("ABCDEF", "Second")) << "the first entry of a key stays";
  EXPECT_EQ(std::string(table.Find("abcdef")), "First");
  EXPECT_FALSE(table.Add("", "Empty"));
  // Find answers an empty string for this entry and null for a key it lacks, so a caller has to
  // test the pointer, not the text.
  EXPECT_TRUE(table.Add("Bare", "")) << "an entry that names no node";
  EXPECT_EQ(std::string(table.Find("Bare")), "");
  EXPECT_FALSE(table.Add(std::string(70000, 'k'), "Long"));
  EXPECT_EQ(table.size(), 2u);
}

}  // namespace
}  // namespace kelo::user
