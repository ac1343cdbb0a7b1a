#include "parsers/html_table/html_table_formatter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace kelo::parsers::html_table {
namespace {

TEST(HtmlTableFormatter, LaysRowsOutInTheTablesWidth) {
  CHtmlTableFormatter formatter(60, 6);
  auto row = [&](std::initializer_list<std::pair<const char*, const char*>> cells, const char* align = "") {
    formatter.BeginRow();
    formatter.SetAlignment(align);
    for (const auto& [text, span] : cells) {
      formatter.BeginCell();
      formatter.SetColumnSpan(span);
      formatter.AddText(text);
      formatter.EndCell();
    }
    std::string line = formatter.FormatRow();
    formatter.EndRow();
    return line;
  };
  formatter.BeginTable();
  EXPECT_EQ(row({{"a", ""}, {"b", ""}, {"c", "2"}}), std::string("a") + std::string(14, ' ') + "b" +
                                                         std::string(14, ' ') + "c" + std::string(29, ' '));
  EXPECT_EQ(row({{"ab", ""}}, "CENTER"), std::string(29, ' ') + "ab" + std::string(29, ' '));
  EXPECT_EQ(row({{"", ""}, {"", ""}}), std::string(60, ' '));
  const std::string longer(70, 'x');
  EXPECT_EQ(row({{longer.c_str(), ""}, {"y", ""}}), longer + "y" + std::string(29, ' '));
  formatter.SetWidth("300");
  EXPECT_EQ(formatter.GetWidth(), 50);
  EXPECT_EQ(row({{"a", ""}}).size(), 50u);
  formatter.SetWidth("0");
  formatter.SetWidth("");
  EXPECT_EQ(formatter.GetWidth(), 50);
  formatter.SetWidth("99999999999");
  EXPECT_EQ(formatter.GetWidth(), CHtmlTableFormatter::kMaxWidth) << "a hostile width is bounded";
  formatter.EndTable();
  formatter.BeginTable();
  EXPECT_EQ(formatter.GetWidth(), 60);

  // Pieces of one cell join with a blank; text outside a cell is dropped; a
  // rule is as wide as the table, whatever the column.
  formatter.BeginRow();
  formatter.AddText("before");
  formatter.BeginCell();
  formatter.AddText("a  ");
  formatter.AddText("b");
  formatter.EndCell();
  formatter.AddText("between");
  formatter.BeginCell();
  formatter.AddRule();
  EXPECT_EQ(formatter.FormatRow(), "a b" + std::string(27, ' ') + std::string(60, '-'));
}

}  // namespace
}  // namespace kelo::parsers::html_table
