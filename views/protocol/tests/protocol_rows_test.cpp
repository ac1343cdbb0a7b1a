// The protocol list's rows: read when drawn, kept for the 100 most recently
// drawn, and the cells' texts on one line and cut at 80 characters.
#include "views/protocol/protocol_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::views::protocol {
namespace {

// An audit trail of `count` entries whose texts name their row.
CProtocolRows::Reader Trail(unsigned count) {
  return [count](unsigned row) -> std::optional<EntryTexts> {
    if (row >= count) return std::nullopt;
    EntryTexts texts;
    for (int column = 0; column < kColumnCount; ++column)
      texts[column] = std::to_string(row) + "/" + std::to_string(column);
    return texts;
  };
}

TEST(ProtocolRows, EntriesAreReadOnceWhileAmongTheMostRecentlyDrawn) {
  CProtocolRows rows(Trail(250));
  const auto draw = [&](unsigned first, unsigned last) {
    for (unsigned row = first; row <= last; ++row)
      for (int column = 0; column < kColumnCount; ++column)
        EXPECT_EQ(rows.Text(row, column), std::to_string(row) + "/" + std::to_string(column));
  };
  draw(0, 29);
  EXPECT_EQ(rows.GetReadCount(), 30u);
  draw(0, 29);  // drawn again: nothing read
  EXPECT_EQ(rows.GetReadCount(), 30u);
  draw(30, 249);  // scrolled to the end
  EXPECT_EQ(rows.GetReadCount(), 250u);
  draw(150, 249);  // the last hundred are still held
  EXPECT_EQ(rows.GetReadCount(), 250u);
  draw(0, 29);  // back at the top: those left the cache long ago
  EXPECT_EQ(rows.GetReadCount(), 280u);
  EXPECT_EQ(rows.Text(250, 0), "");  // no such entry
  EXPECT_EQ(rows.GetReadCount(), 281u);
  rows.Forget();
  rows.Text(0, 0);
  EXPECT_EQ(rows.GetReadCount(), 282u);
}

TEST(ProtocolCache, AHeldRowMovesToTheFrontAndKeepsItsTexts) {
  CProtocolCache cache;
  cache.Insert(7, {"old"});
  for (unsigned row = 100; row < 199; ++row) cache.Insert(row, {"x"});
  cache.Insert(7, {"new"});  // moves to the front, so row 100 is the oldest
  cache.Insert(500, {"y"});
  std::string text;
  ASSERT_TRUE(cache.GetText(7, 0, text));
  EXPECT_EQ(text, "old");
  EXPECT_FALSE(cache.GetText(100, 0, text));
  EXPECT_TRUE(cache.GetText(101, 0, text));
  EXPECT_FALSE(cache.GetText(7, kColumnCount, text));
  EXPECT_EQ(cache.Size(), CProtocolCache::kCapacity);
}

TEST(ProtocolRows, CellsShowOneLineOfAtMostEightyCharacters) {
  struct Case {
    int column;
    std::string text;
    std::string shown;
  };
  const std::string hundred(100, 'd');
  const Case cases[] = {
      {5, "word\r\nsecond\tthird", "word, second third"},
      {3, "word\r\nsecond\tthird", "word\r\nsecond\tthird"},
      {3, hundred, std::string(80, 'd') + "..."},
      {5, std::string(80, 'c'), std::string(80, 'c')},
      {0, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CellText(c.column, c.text), c.shown) << c.column << " " << c.text;
}

}  // namespace
}  // namespace kelo::views::protocol
