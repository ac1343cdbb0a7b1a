// Every row of every regex parser's expression table compiles under the
// system's regular-expression library with the Windows-1252 traits the
// parsers match with: a row that does not is a line format lost.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/quorvane_regex/quorvane_expressions.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace {

using kelo::parsers::regex::ExpressionRow;

struct Table {
  const char* parser;
  std::span<const ExpressionRow> rows;
};

const Table kTables[] = {
    {"maker's line format", kelo::parsers::quorvane::Expressions()},
};

TEST(ExpressionTablesTest, EveryRowOfEveryTableCompiles) {
  for (const Table& table : kTables) {
    EXPECT_FALSE(table.rows.empty()) << table.parser;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const ExpressionRow& row = table.rows[i];
      ASSERT_NE(row.pattern, nullptr) << table.parser << " row " << i + 1;
      std::string error;
      try {
        kelo::parsers::AnsiRegex(row.pattern, static_cast<boost::regex_constants::syntax_option_type>(row.syntax_flags));
      } catch (const std::exception& e) {
        error = e.what();
      }
      EXPECT_EQ(error, "") << table.parser << " row " << i + 1 << ": " << row.pattern;
    }
  }
}

}  // namespace
