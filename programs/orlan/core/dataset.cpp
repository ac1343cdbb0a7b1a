#include "programs/orlan/core/dataset.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kelo::orlan {
namespace {

using kelo::sqlite::ColumnValue;
using kelo::sqlite::Statement;

bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  const char* begin = text.data() + from;
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(begin[i]))) return false;
  }
  return std::from_chars(begin, begin + count, value).ec == std::errc();
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool RealDate(const DateTime& value) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (value.month < 1 || value.month > 12 || value.day < 1) return false;
  const int days = kDays[value.month - 1] + (value.month == 2 && LeapYear(value.year) ? 1 : 0);
  return value.day <= days;
}

bool RealTime(const DateTime& value) { return value.hour < 24 && value.minute < 60 && value.second < 60; }

// "YYYY-MM-DD" at the text's start.
bool ParseDate(std::string_view text, DateTime& value) {
  return text.size() >= 10 && text[4] == '-' && text[7] == '-' && Digits(text, 0, 4, value.year) &&
         Digits(text, 5, 2, value.month) && Digits(text, 8, 2, value.day) && RealDate(value);
}

// "HH:MM:SS" at the offset.
bool ParseTime(std::string_view text, std::size_t at, DateTime& value) {
  return text.size() >= at + 8 && text[at + 2] == ':' && text[at + 5] == ':' && Digits(text, at, 2, value.hour) &&
         Digits(text, at + 3, 2, value.minute) && Digits(text, at + 6, 2, value.second) && RealTime(value);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

DateTime DateOf(const std::string& text) {
  DateTime value;
  value.valid = text.size() == 10 && ParseDate(text, value);
  return value;
}

DateTime TimeOf(const std::string& text) {
  DateTime value;
  value.valid = text.size() == 8 && ParseTime(text, 0, value);
  return value;
}

DateTime TimestampOf(const std::string& text) {
  DateTime value;
  value.valid = ParseDate(text, value) && ParseTime(text, 11, value);
  return value;
}

std::string TextOf(const Statement& statement, int column) {
  const ColumnValue value = statement.Column(column);
  switch (value.kind()) {
    case ColumnValue::Kind::kText:
      return value.text();
    case ColumnValue::Kind::kInteger:
      return std::to_string(value.integer());
    case ColumnValue::Kind::kReal:
      return FieldText(value.real());
    case ColumnValue::Kind::kNone:
      break;
  }
  // A BLOB's bytes as text; NULL is empty.
  return std::string(statement.ColumnTextView(column));
}

enum class Declared { kBool, kInteger, kTimestamp, kDate, kTime, kReal, kBlob, kText };

Declared DeclaredOf(const std::string& declared) {
  const std::string type = Upper(declared);
  if (type == "BOOL" || type == "BOOLEAN") return Declared::kBool;
  if (type == "INT" || type == "INTEGER") return Declared::kInteger;
  if (type == "DATETIME" || type == "TIMESTAMP") return Declared::kTimestamp;
  if (type == "DATE") return Declared::kDate;
  if (type == "TIME") return Declared::kTime;
  if (type == "REAL" || type == "DOUBLE" || type == "FLOAT") return Declared::kReal;
  if (type == "BLOB") return Declared::kBlob;
  return Declared::kText;
}

FieldValue Converted(const Statement& statement, int column, Declared type) {
  if (type == Declared::kText) return TextOf(statement, column);
  const ColumnValue value = statement.Column(column);
  switch (type) {
    case Declared::kBool: return value.kind() == ColumnValue::Kind::kInteger && value.integer() != 0;
    case Declared::kInteger:
      return value.kind() == ColumnValue::Kind::kInteger ? value.integer() : std::int64_t{0};
    case Declared::kTimestamp: {
      std::string text = TextOf(statement, column);
      if (IsTimestampText(text)) return TimestampOf(text);
      return text;
    }
    case Declared::kDate: return DateOf(TextOf(statement, column));
    case Declared::kTime: return TimeOf(TextOf(statement, column));
    case Declared::kReal:
      if (value.kind() == ColumnValue::Kind::kReal) return value.real();
      return value.kind() == ColumnValue::Kind::kInteger ? static_cast<double>(value.integer()) : 0.0;
    case Declared::kBlob: return std::string("BLOB");
    case Declared::kText: break;
  }
  return TextOf(statement, column);
}

// A statement's column names and declared types, read once for all its rows.
class RowReader {
 public:
  RowReader(const Statement& statement, bool all_as_text) : statement_(statement) {
    const int count = statement.ColumnCount();
    for (int column = 0; column < count; ++column) {
      names_.push_back(statement.ColumnName(column));
      types_.push_back(all_as_text ? Declared::kText : DeclaredOf(statement.ColumnDeclaredType(column)));
    }
  }

  DbRow Read() const {
    std::vector<Field> fields;
    fields.reserve(names_.size());
    for (std::size_t column = 0; column < names_.size(); ++column) {
      const int index = static_cast<int>(column);
      fields.push_back({names_[column], Converted(statement_, index, types_[column])});
    }
    return DbRow(std::move(fields));
  }

 private:
  const Statement& statement_;
  std::vector<std::string> names_;
  std::vector<Declared> types_;
};

FieldValue FromOdbc(kelo::controller::odbc::OdbcRows::Kind kind, const std::optional<std::string>& value,
                     bool all_as_text) {
  using Kind = kelo::controller::odbc::OdbcRows::Kind;
  const std::string text = value.value_or(std::string());
  if (all_as_text) return text;
  std::int64_t number = 0;
  switch (kind) {
    case Kind::kInteger:
      std::from_chars(text.data(), text.data() + text.size(), number);
      return number;
    case Kind::kDouble:
      return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
    case Kind::kBool:
      // Drivers give a bit as "1" or as its raw byte.
      return !text.empty() && text != "0" && text[0] != '\0';
    case Kind::kDate:
      return text.size() == 10 ? DateOf(text) : TimestampOf(text);
    case Kind::kText:
    case Kind::kBlob:
      break;
  }
  return text;
}

}  // namespace

DbRow ReadRow(const kelo::sqlite::Statement& statement, bool all_as_text) {
  return RowReader(statement, all_as_text).Read();
}

bool ReadAllRows(kelo::sqlite::Statement& statement, std::vector<DbRow>& rows, bool all_as_text) {
  const RowReader reader(statement, all_as_text);
  for (;;) {
    const Statement::StepResult step = statement.Step();
    if (step == Statement::StepResult::kDone) return true;
    if (step == Statement::StepResult::kError) return false;
    rows.push_back(reader.Read());
  }
}

bool IsTimestampText(std::string_view text) {
  DateTime value;
  return text.size() == 19 && text[10] == ' ' && ParseDate(text, value) && ParseTime(text, 11, value);
}

std::string FormatTimestamp(const DateTime& value) {
  if (!value.valid) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", value.year, value.month, value.day, value.hour,
                value.minute, value.second);
  return text;
}

std::string FieldText(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* date = std::get_if<DateTime>(&value)) return FormatTimestamp(*date);
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", std::get<double>(value));
  return text;
}

int DbRow::FindField(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string DbRow::GetString(std::string_view name) const {
  const int index = FindField(name);
  return index < 0 ? std::string() : FieldText(fields_[static_cast<std::size_t>(index)].value);
}

std::string DbRow::GetTimestampText(std::string_view name) const {
  const int index = FindField(name);
  if (index < 0) return {};
  const auto* date = std::get_if<DateTime>(&fields_[static_cast<std::size_t>(index)].value);
  return date == nullptr ? std::string() : FormatTimestamp(*date);
}

std::int64_t DbRow::GetInteger(std::string_view name) const {
  const int index = FindField(name);
  if (index < 0) return 0;
  const FieldValue& value = fields_[static_cast<std::size_t>(index)].value;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  std::int64_t parsed = 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::from_chars(text->data(), text->data() + text->size(), parsed);
  }
  return parsed;
}

void DbDataset::Fail(const kelo::sqlite::Outcome& outcome) {
  valid_ = false;
  failure_ = outcome;
  if (log_) log_(kelo::controller::data::kLevelError, std::to_string(outcome.primary()) + ":" + outcome.message);
}

std::optional<Statement> DbDataset::Prepared(const kelo::sqlite::Database& db, std::string_view sql) {
  kelo::sqlite::Outcome failure;
  std::optional<Statement> statement = db.Prepare(sql, failure);
  if (!statement) Fail(failure);
  return statement;
}

bool DbDataset::LoadRowOdbc(kelo::controller::odbc::OdbcConnection* connection, const std::string& sql,
                            bool all_as_text) {
  valid_ = false;
  row_ = DbRow();
  if (connection == nullptr) return false;
  const std::optional<kelo::controller::odbc::OdbcRows> result = connection->ExecuteQuery(sql);
  if (!result || result->rows.empty()) return false;
  std::vector<Field> fields;
  for (std::size_t column = 0; column < result->columns.size(); ++column) {
    fields.push_back({result->columns[column], FromOdbc(result->kinds[column], result->rows[0][column], all_as_text)});
  }
  row_ = DbRow(std::move(fields));
  valid_ = !result->columns.empty();
  return valid_;
}

bool DbDataset::LoadRow(const kelo::sqlite::Database* db, std::string_view sql, bool all_as_text) {
  valid_ = false;
  row_ = DbRow();
  if (db == nullptr) return false;
  std::optional<Statement> statement = Prepared(*db, sql);
  if (!statement) return false;
  const Statement::StepResult step = statement->Step();
  if (step == Statement::StepResult::kError) {
    Fail(db->LastOutcome());
    return false;
  }
  if (step == Statement::StepResult::kRow) {
    row_ = ReadRow(*statement, all_as_text);
    valid_ = statement->ColumnCount() > 0;
  }
  return valid_;
}

bool DbDataset::Load(const kelo::sqlite::Database* db, std::string_view sql, bool all_as_text) {
  return LoadRows(db, sql, {}, all_as_text);
}

bool DbDataset::LoadBound(const kelo::sqlite::Database* db, std::string_view sql, const std::vector<std::string>& texts) {
  return LoadRows(db, sql, texts, false);
}

bool DbDataset::LoadRows(const kelo::sqlite::Database* db, std::string_view sql, const std::vector<std::string>& texts,
                         bool all_as_text) {
  valid_ = false;
  failure_ = {};
  rows_.clear();
  if (db == nullptr) return false;
  std::optional<Statement> statement = Prepared(*db, sql);
  if (!statement) return false;
  for (std::size_t index = 0; index < texts.size(); ++index) {
    if (!statement->BindText(static_cast<int>(index) + 1, texts[index])) {
      Fail(db->LastOutcome());
      return false;
    }
  }
  if (!ReadAllRows(*statement, rows_, all_as_text)) {
    Fail(db->LastOutcome());
    return false;
  }
  valid_ = true;
  return true;
}

}  // namespace kelo::orlan
