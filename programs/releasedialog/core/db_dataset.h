// dbDataset: one row of the assignment databases kept in memory as named,
// typed values, so that a tree item can carry its row and the release window
// can read single fields of it later without asking the database again.
#pragma once

#include <wx/variant.h>

#include <string_view>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::release {

class dbDataset {
 public:
  dbDataset() = default;
  // Takes the values in order, each named as it is.
  explicit dbDataset(std::vector<wxVariant> values);

  // Replaces the record by the current row of the statement: with
  // all_as_text every value is the column's text, else it is typed by the
  // column's declared type. Valid when the row has a column.
  void LoadRow(const kelo::sqlite::Statement& row, bool all_as_text);

  // The first value named exactly `name` (names are case-sensitive, as the
  // callers have always looked them up); -1 when there is none.
  int FindField(std::string_view name) const;
  // A null variant when there is none, which reads as 0 and as false.
  wxVariant GetField(std::string_view name) const;
  long GetLong(std::string_view name) const;

  bool valid() const { return valid_; }
  const std::vector<wxVariant>& values() const { return values_; }

  // The form of "2009-12-11 01:12:45": 19 characters, no lower-case
  // letter, the separators in place, and a date and time that parses.
  static bool IsTimestamp(std::string_view text);

 private:
  std::vector<wxVariant> values_;
  bool valid_ = false;
};

}  // namespace kelo::release
