// The guarded queries of the charge lookups: every query runs with its
// values bound, reads all its rows before the caller goes on (so a walk
// may query again while it holds a level), and a failure is one log line
// made of the query's step code, the database's result code, ":" and its
// message, with the statement-failed bit set. The caller then goes on as
// if the query had found nothing, with what the query would have set
// left unset.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/jobs/label_job.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

// A row's cells as text: empty for NULL, integers in decimal.
using QueryRow = std::vector<std::string>;

class GuardedQueries {
 public:
  // Both must outlive the object.
  GuardedQueries(const kelo::sqlite::Database& database, const JobLog& log) : database_(database), log_(log) {}

  // The rows of `sql` with `values` bound as parameters 1, 2, ...; nullopt
  // after a failure, which is logged under `step` (for example "ECB1: ").
  std::optional<std::vector<QueryRow>> Rows(std::string_view step, std::string_view sql,
                                            std::initializer_list<kelo::sqlite::ColumnValue> values);
  // The first row, or nullopt when there is none or the query failed.
  std::optional<QueryRow> FirstRow(std::string_view step, std::string_view sql,
                                   std::initializer_list<kelo::sqlite::ColumnValue> values);
  // Writes the line to the log as it is.
  void Log(const std::string& line) const { log_(line); }

  std::uint32_t status_bits() const { return status_bits_; }
  const kelo::sqlite::Database& database() const { return database_; }

 private:
  void Fail(std::string_view step);

  const kelo::sqlite::Database& database_;
  const JobLog& log_;
  std::uint32_t status_bits_ = 0;
};

// A cell as a number: its leading decimal digits (after an optional "-"),
// 0 for an empty or non-numeric text.
std::int64_t CellNumber(std::string_view cell);

}  // namespace kelo::controller
