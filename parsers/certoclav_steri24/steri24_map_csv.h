// CSteri24MapCsv: the columns of the Steri24's report lines. A header line
// names the columns; each data row after it gives one cycle's values.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kelo::parsers {
class CTokenHelper;
}  // namespace kelo::parsers

namespace kelo::parsers::certoclav {

class CSteri24MapCsv {
 public:
  enum Column { kUnknown = -1, kDate = 1, kTime = 2, kSerial = 3, kProgram = 4, kCounter = 5, kSucceeded = 6, kStaff = 7 };

  // A header names columns (added or overwritten, never cleared); a data
  // row adds the values of its known columns to the helper's token under
  // construction. Answers how many values were added.
  int ProcessLine(const std::string& line, kelo::parsers::CTokenHelper& helper);

  // The column a header text names; kUnknown when none.
  static Column ColumnOf(const std::string& text);

 private:
  std::map<int, Column> columns_;
};

}  // namespace kelo::parsers::certoclav
