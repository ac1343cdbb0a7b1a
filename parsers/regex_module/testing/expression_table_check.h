// For every regex parser's tests: the rows of its expression table that do
// not compile under the system's regular-expression library with the
// Windows-1252 traits the parsers match with (a row that does not is a line
// format lost).
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <span>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::regex::testing {

// Each as "row n: pattern: what the library says"; empty when all compile.
inline std::vector<std::string> RowsThatDoNotCompile(std::span<const ExpressionRow> rows) {
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ExpressionRow& row = rows[i];
    std::string name = "row " + std::to_string(i + 1) + ": " + (row.pattern != nullptr ? row.pattern : "(none)");
    if (row.pattern == nullptr) {
      failed.push_back(name);
      continue;
    }
    try {
      kelo::parsers::AnsiRegex(row.pattern, static_cast<boost::regex_constants::syntax_option_type>(row.syntax_flags));
    } catch (const std::exception& e) {
      failed.push_back(name + ": " + e.what());
    }
  }
  return failed;
}

// Every row compiles, and an assembly of the parser (built on the table)
// kept every row.
template <class TAssembly>
void ExpectEveryRowCompiles(std::span<const ExpressionRow> rows) {
  EXPECT_EQ(RowsThatDoNotCompile(rows), std::vector<std::string>{});
  kelo::corelib::CManagedObjectPtr<TAssembly> assembly(new TAssembly);
  EXPECT_TRUE(assembly->GetRejectedRows().empty());
  EXPECT_EQ(assembly->GetExpressionCount(), rows.size());
}

}  // namespace kelo::parsers::regex::testing
