/*
 * Turns the current row of an SQLite statement into named wxVariant values and reads them back by
 * name. Unless text is asked for, LoadRow() lets the declared type of the column choose the kind
 * of variant, and a value that does not fit a date or number kind stays text. GetField() and
 * GetLong() both go through FindField(), so they share its exact match and its treatment of a
 * missing name.
 */
#include "programs/releasedialog/core/db_dataset.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace kelo::release {
namespace {

enum class ValueKind { kText, kBool, kLong, kTimestamp, kDate, kTime, kDouble, kBlob };

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // std::toupper is undefined for negative values other than EOF, and bytes of UTF-8 text can be
  // negative as plain char, hence the unsigned parameter.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
  return upper;
}

// Only the exact names count: "INT(10)" is no integer to the readers of
// these rows, and the release window depends on getting its text.
ValueKind KindOf(std::string_view declared_type) {
  const std::string type = UpperCase(declared_type);
  if (type == "BOOL" || type == "BOOLEAN") return ValueKind::kBool;
  if (type == "INT" || type == "INTEGER") return ValueKind::kLong;
  if (type == "DATETIME" || type == "TIMESTAMP") return ValueKind::kTimestamp;
  if (type == "DATE") return ValueKind::kDate;
  if (type == "TIME") return ValueKind::kTime;
  if (type == "REAL" || type == "DOUBLE" || type == "FLOAT") return ValueKind::kDouble;
  if (type == "BLOB") return ValueKind::kBlob;
  return ValueKind::kText;
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

// A date or time that does not parse keeps its text rather than becoming
// an invalid date that every reader would have to test for.
wxVariant ParsedOrText(const std::string& text, ValueKind kind, const wxString& name) {
  wxDateTime when;
  const wxString value = FromUtf8(text);
  bool parsed = false;
  // "2009-12-11" in a DATETIME column has 10 characters, fails IsTimestamp() and so stays text,
  // while the same text in a DATE column becomes a date.
  if (kind == ValueKind::kTimestamp) parsed = dbDataset::IsTimestamp(text) && when.ParseISOCombined(value, ' ');
  if (kind == ValueKind::kDate) parsed = when.ParseISODate(value);
  if (kind == ValueKind::kTime) parsed = when.ParseISOTime(value);
  return parsed ? wxVariant(when, name) : wxVariant(value, name);
}

wxVariant TypedValue(const kelo::sqlite::Statement& row, int column, const wxString& name) {
  const ValueKind kind = KindOf(row.ColumnDeclaredType(column));
  switch (kind) {
    case ValueKind::kBool:
      return wxVariant(row.ColumnInt64(column) != 0, name);
    case ValueKind::kLong:
      return wxVariant(static_cast<long>(row.ColumnInt64(column)), name);
    case ValueKind::kDouble: {
      // SQLite does not hold a column to its declared type, so the stored kind is asked too: a
      // whole number is widened to double, and text or NULL is passed on as the column's text.
      const kelo::sqlite::ColumnValue value = row.Column(column);
      if (value.kind() == kelo::sqlite::ColumnValue::Kind::kReal) return wxVariant(value.real(), name);
      if (value.kind() == kelo::sqlite::ColumnValue::Kind::kInteger)
        return wxVariant(static_cast<double>(value.integer()), name);
      return wxVariant(FromUtf8(row.ColumnText(column)), name);
    }
    case ValueKind::kBlob:
      // A fixed marker stands for the data, whatever the column holds, NULL included.
      return wxVariant(wxString("BLOB"), name);
    case ValueKind::kTimestamp:
    case ValueKind::kDate:
    case ValueKind::kTime:
      return ParsedOrText(row.ColumnText(column), kind, name);
    case ValueKind::kText:
      break;
  }
  return wxVariant(FromUtf8(row.ColumnText(column)), name);
}

}  // namespace

dbDataset::dbDataset(std::vector<wxVariant> values) : values_(std::move(values)), valid_(true) {}

void dbDataset::LoadRow(const kelo::sqlite::Statement& row, bool all_as_text) {
  values_.clear();
  const int columns = row.ColumnCount();
  for (int column = 0; column < columns; ++column) {
    const wxString name = FromUtf8(row.ColumnName(column));
    values_.push_back(all_as_text ? wxVariant(FromUtf8(row.ColumnText(column)), name)
                                  : TypedValue(row, column, name));
  }
  valid_ = columns > 0;
}

int dbDataset::FindField(std::string_view name) const {
  const wxString wanted = wxString::FromUTF8(name.data(), name.size());
  // The first match wins, so of two columns with the same name the later one can be reached only
  // through values().
  for (std::size_t index = 0; index < values_.size(); ++index)
    if (values_[index].GetName() == wanted) return static_cast<int>(index);
  return -1;
}

wxVariant dbDataset::GetField(std::string_view name) const {
  const int index = FindField(name);
  return index < 0 ? wxVariant() : values_[static_cast<std::size_t>(index)];
}

long dbDataset::GetLong(std::string_view name) const {
  const wxVariant value = GetField(name);
  long number = 0;
  // Convert() also reads a number out of text, so an INT(10) column loaded as "42" still gives 42.
  // A result of 0 can mean a missing field, a value that does not convert or a stored 0.
  if (value.IsNull() || !value.Convert(&number)) return 0;
  return number;
}

bool dbDataset::IsTimestamp(std::string_view text) {
  // The length must be tested before the separators, since the next line reads positions up to 16
  // without a check of its own.
  if (text.size() != 19 || UpperCase(text) != text) return false;
  if (text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':') return false;
  wxDateTime when;
  return when.ParseISOCombined(wxString::FromUTF8(text.data(), text.size()), ' ');
}

}  // namespace kelo::release
