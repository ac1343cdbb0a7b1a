// The line tokenizers: separator splitting with the vendors' sets and with
// the default quotes and escapes (a bad escape ends the cells), positional
// cells on lines shorter than their columns, and missing cells reading
// empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/telegram_data/tokenizer_csv.h"

using kelo::parsers::CTokenizerCsvPosition;
using kelo::parsers::CTokenizerCsvSeparator;

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

// Runs one line through a tokenizer and copies its cells out. `any` receives what Tokenize itself
// returned, so that a test can hold it against the cells.
template <class TTokenizer>
std::vector<std::string> CellsOf(TTokenizer& tokenizer, const std::string& line, bool* any) {
  *any = tokenizer.Tokenize(line.data(), static_cast<unsigned>(line.size()));
  std::vector<std::string> cells;
  for (int i = 0; i < tokenizer.GetCount(); ++i) cells.push_back(tokenizer.GetCell(static_cast<unsigned>(i)));
  return cells;
}

// `line` is a std::string so that a case can carry a NUL byte, which CellsOf passes on by length.
struct Case {
  const char* name;
  std::string line;
  std::vector<std::string> cells;
};

// A separator closes one cell and opens the next, so "a;;b;" with its three separators gives four
// cells, the last one empty. An empty line gives no cell at all.
TEST(TokenizerCsv, SeparatorsCutTheLineAtEveryOneOfThem) {
  CManagedObjectPtr<CTokenizerCsvSeparator> semicolons = MakeManaged<CTokenizerCsvSeparator>();
  // Null sets for quotes and escapes leave both off, so a quoted semicolon still cuts.
  ASSERT_TRUE(semicolons->SetSeparators(";", nullptr, nullptr));
  const Case cases[] = {
      {"a;;b;", "a;;b;", {"a", "", "b", ""}},
      {"an empty line", "", {}},
      {"one separator", ";", {"", ""}},
      {"quotes and escapes are plain", "\"x;y\"\\n", {"\"x", "y\"\\n"}},
      {"a NUL byte stays", std::string("a\0b;c", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const Case& c : cases) {
    bool any = false;
    EXPECT_EQ(CellsOf(*semicolons, c.line, &any), c.cells) << c.name;
    // The result follows the number of cells, not their text: ";" gives two empty cells and counts
    // as true.
    EXPECT_EQ(any, !c.cells.empty()) << c.name;
  }
  EXPECT_EQ(semicolons->GetCell(9), "") << "a missing column reads empty";
  // A null line fails whatever length comes with it, and the cells of the last case must not
  // outlive the call.
  EXPECT_FALSE(semicolons->Tokenize(nullptr, 4));
  EXPECT_EQ(semicolons->GetCount(), 0);
}

// The field in which the escape fails is lost with the rest of the line, while closed fields stay:
// "a,b\q,c" gives "a". Tokenize still returns true there, so true does not mean that the whole
// line was read.
TEST(TokenizerCsv, TheDefaultSetsQuoteAndEscapeAndABadEscapeEndsTheCells) {
  CManagedObjectPtr<CTokenizerCsvSeparator> csv = MakeManaged<CTokenizerCsvSeparator>();
  const Case cases[] = {
      {"a quoted separator", "\"x,y\",z", {"x,y", "z"}},
      {"a bad escape before the first field ends", "a\\qb", {}},
      {"a bad escape keeps the fields before it", "a,b\\q,c", {"a"}},
      {"an escape at the end", "a,b\\", {"a"}},
      {"escaped characters", "\\n\\\\\\\",\\,", {"\n\\\"", ","}},
      {"a separator at the end", "a,", {"a", ""}},
  };
  for (const Case& c : cases) {
    bool any = false;
    EXPECT_EQ(CellsOf(*csv, c.line, &any), c.cells) << c.name;
    EXPECT_EQ(any, !c.cells.empty()) << c.name;
  }
  // Each line is split on its own: the end of the last does not carry over.
  bool any = false;
  CellsOf(*csv, "a,", &any);
  EXPECT_EQ(CellsOf(*csv, "b", &any), (std::vector<std::string>{"b"}));
}

// A cell runs from one position up to the next or to the end of the line. With 0, 9, 29 a line of
// 15 bytes gives bytes 0 to 8 and 9 to 14; one of 5 bytes ends inside the first cell and gives no
// second.
TEST(TokenizerCsv, PositionsCutCellsFromOneToTheNext) {
  struct Positions {
    std::vector<unsigned> positions;
    Case c;
  } cases[] = {
      {{0, 9, 29}, {"15 bytes", "0123456789ABCDE", {"012345678", "9ABCDE"}}},
      {{0, 9, 29}, {"5 bytes", "01234", {"01234"}}},
      {{0, 9, 29}, {"an empty line", "", {}}},
      {{5, 3, 8}, {"positions that do not increase", "0123456789", {"34567"}}},
      {{2, 4}, {"blanks stay", "  a   ", {"a "}}},
      {{4}, {"one position, no cell", "0123456", {}}},
  };
  for (const Positions& p : cases) {
    CManagedObjectPtr<CTokenizerCsvPosition> columns = MakeManaged<CTokenizerCsvPosition>();
    // A position below the last is accepted too: of 5, 3, 8 the pair 5, 3 gives no cell, and 3, 8
    // gives bytes 3 to 7 as the first.
    for (unsigned position : p.positions) ASSERT_TRUE(columns->AddPosition(position));
    bool any = false;
    EXPECT_EQ(CellsOf(*columns, p.c.line, &any), p.c.cells) << p.c.name;
    EXPECT_EQ(any, !p.c.cells.empty()) << p.c.name;
    EXPECT_EQ(columns->GetCell(5), "") << p.c.name;
  }
}

}  // namespace
