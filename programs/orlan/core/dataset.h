// Result rows as lists of named values: each column converted by the type
// it was declared with, so that callers read a counter as a number and a
// time stamp as a date and time, and look fields up by column name.
//
// Declared types, upper-cased and compared whole, in this order: BOOL and
// BOOLEAN a bool; INT and INTEGER a number; DATETIME and TIMESTAMP a date
// and time when the text is a full time stamp (else the text); DATE and
// TIME a date and time; REAL, DOUBLE and FLOAT a double; BLOB the text
// "BLOB" (the content is not read); anything else the text. "INT(11)" is
// anything else. A NULL gets its type's empty value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kits/companion/data/data_log.h"
#include "kits/companion/odbc/odbc_connection.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool valid = false;
  bool operator==(const DateTime&) const = default;
};

using FieldValue = std::variant<std::string, std::int64_t, double, bool, DateTime>;

struct Field {
  std::string name;
  FieldValue value;
};

// True for "YYYY-MM-DD HH:MM:SS" exactly (19 characters, leading zeros,
// no letters) naming a real date and time.
bool IsTimestampText(std::string_view text);
// A date and time as "%Y-%m-%d %H:%M:%S"; empty for one that is not valid.
std::string FormatTimestamp(const DateTime& value);

class DbRow {
 public:
  DbRow() = default;
  explicit DbRow(std::vector<Field> fields) : fields_(std::move(fields)) {}

  // The first field of that name (case-sensitive), or -1.
  int FindField(std::string_view name) const;
  // The field's value as text; empty for a field the row does not have.
  std::string GetString(std::string_view name) const;
  // A date-and-time field as its time stamp text; empty for any other.
  std::string GetTimestampText(std::string_view name) const;
  // A number field, or the text of a field read as a decimal number; 0
  // otherwise.
  std::int64_t GetInteger(std::string_view name) const;

  const std::vector<Field>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }

 private:
  std::vector<Field> fields_;
};

std::string FieldText(const FieldValue& value);

// The statement's current row, each column converted as above (every one
// as its text with all_as_text).
DbRow ReadRow(const kelo::sqlite::Statement& statement, bool all_as_text = false);
// Steps the statement to its end and adds its rows, the columns' names and
// types read once; false on an error (the rows read before it stay).
bool ReadAllRows(kelo::sqlite::Statement& statement, std::vector<DbRow>& rows, bool all_as_text = false);

class DbDataset {
 public:
  explicit DbDataset(kelo::controller::data::DataLog log = {}) : log_(std::move(log)) {}

  // The query's first row; false for a null database, a failed query
  // (logged as "<code>:<message>") and a query without rows.
  bool LoadRow(const kelo::sqlite::Database* db, std::string_view sql, bool all_as_text = false);
  // Every row; true also when there are none, false for a null database
  // and a failed query (the rows read before a failure stay).
  bool Load(const kelo::sqlite::Database* db, std::string_view sql, bool all_as_text = false);
  // The same with texts bound to the statement's parameters, in order.
  bool LoadBound(const kelo::sqlite::Database* db, std::string_view sql, const std::vector<std::string>& texts);

  // The first row over ODBC, typed by the result's column kinds (a BLOB
  // as its text); false when not connected, failed (the connection logs
  // it) or without rows.
  bool LoadRowOdbc(kelo::controller::odbc::OdbcConnection* connection, const std::string& sql,
                   bool all_as_text = false);

  bool valid() const { return valid_; }
  // Why the last load failed; ok when it did not.
  const kelo::sqlite::Outcome& failure() const { return failure_; }
  const DbRow& row() const { return row_; }
  const std::vector<DbRow>& rows() const { return rows_; }
  // Hands the rows over without a copy; the dataset holds none afterwards.
  std::vector<DbRow> TakeRows() {
    std::vector<DbRow> taken;
    taken.swap(rows_);
    return taken;
  }

 private:
  void Fail(const kelo::sqlite::Outcome& outcome);
  bool LoadRows(const kelo::sqlite::Database* db, std::string_view sql, const std::vector<std::string>& texts,
                bool all_as_text);
  std::optional<kelo::sqlite::Statement> Prepared(const kelo::sqlite::Database& db, std::string_view sql);

  kelo::controller::data::DataLog log_;
  bool valid_ = false;
  kelo::sqlite::Outcome failure_;
  DbRow row_;
  std::vector<DbRow> rows_;
};

}  // namespace kelo::orlan
