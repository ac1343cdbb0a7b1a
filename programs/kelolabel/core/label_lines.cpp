/*
 * Reads label rows from OrlanData and turns each into the lines, bar code and copy count to print.
 * ReadLabelRow fetches one row with the query for its mode and passes the columns to
 * BuildRowLines, which picks the matching builder. The builders address columns by position, so
 * the column order in QueryOf, the counts in BuildRowLines and the indexes must change together.
 * In rows built here the readable code is the last line, on which TextLineCount and ReadableCode
 * depend.
 */
#include "programs/kelolabel/core/label_lines.h"

#include <charconv>

#include "kits/companion/label/date_range.h"

namespace kelo::label {
namespace {

std::string First(const std::string& text, std::size_t count) { return text.substr(0, count); }

// The whole text must be a number: "12" gives 12, while "", " 12", "12a" and values too large for
// int give the fallback.
int NumberOr(const std::string& text, int fallback) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

const char* QueryOf(LabelMode mode) {
  switch (mode) {
    case LabelMode::kRelease:
      return "SELECT MedDevice, Serial, User, RelDate, ExpDays, Count, BarCode, KeloCharge, MedProdName, Program "
             "FROM OrlanData WHERE LabelID = ?";
    case LabelMode::kStockOut:
      return "SELECT BezHrst, TKZ, VAN, Serial, BarCode FROM OrlanData WHERE LabelID = ?";
    case LabelMode::kPack:
      return "SELECT User, ExpDays, Count, PackDate, BarCode, MedProdName FROM OrlanData WHERE LabelID = ?";
    case LabelMode::kDirect:
      break;
  }
  return nullptr;
}

std::string Failure(const char* prefix, const sqlite::Outcome& outcome) {
  return std::string(prefix) + "Can't process label data: " + std::to_string(outcome.primary()) + ":" +
         outcome.message;
}

// Appends the date range as the next line. On a date that gives no range it sets the error and
// returns false, and the caller hands back the row with ok still false.
bool DateLine(const std::string& date, int expiry_days, RowRead& read) {
  std::string range = FormatDateRange(date, DateForm::kIso, expiry_days);
  if (range.empty()) {
    read.error = kInvalidDate;
    return false;
  }
  read.row.lines.push_back(std::move(range));
  return true;
}

RowRead ReleaseLines(const std::vector<std::string>& v) {
  RowRead read;
  LabelRow& row = read.row;
  row.expiry_days = NumberOr(v[4], 180);
  row.copies = NumberOr(v[5], 1);
  row.bar_code = v[6];
  row.lines.push_back(v[0] + ", " + v[1]);
  if (!DateLine(v[3], row.expiry_days, read)) return read;
  // The bar code itself holds only v[6]; the readable line adds the charge, so "123" and "45" read
  // as "123-45".
  row.lines.insert(row.lines.end(), {v[2], v[9], First(v[8], kProductNameLength), v[6] + "-" + v[7]});
  read.ok = true;
  return read;
}

// This query has neither a date nor a count, so there is one copy and no date that could fail.
RowRead StockOutLines(const std::vector<std::string>& v) {
  RowRead read;
  read.row.copies = 1;
  read.row.bar_code = v[4];
  read.row.lines = {First(v[0], kProductNameLength), v[1], First(v[2], kProductNameLength), "Ser.Nr: " + v[3], v[4]};
  read.ok = true;
  return read;
}

RowRead PackLines(const std::vector<std::string>& v) {
  RowRead read;
  LabelRow& row = read.row;
  row.expiry_days = NumberOr(v[1], 180);
  row.copies = NumberOr(v[2], 1);
  row.bar_code = v[4];
  row.lines.push_back("Gepackt von " + v[0]);
  if (!DateLine(v[3], row.expiry_days, read)) return read;
  // The empty line holds a place, so the product name stays the fourth line and the code the
  // fifth.
  row.lines.insert(row.lines.end(), {"", First(v[5], kProductNameLength), v[4]});
  read.ok = true;
  return read;
}

}  // namespace

LabelIds ReadLabelIds(const sqlite::Database& database) {
  LabelIds read;
  sqlite::Outcome failure;
  std::optional<sqlite::Statement> query = database.Prepare("SELECT LabelID FROM OrlanData", failure);
  if (!query) {
    read.error = Failure("E1: ", failure);
    return read;
  }
  sqlite::Statement::StepResult step;
  while ((step = query->Step()) == sqlite::Statement::StepResult::kRow) read.ids.push_back(query->ColumnInt64(0));
  // Ids read before an error stay in the list, so the error has to be checked as well; an empty
  // table gives no ids and no error.
  if (step == sqlite::Statement::StepResult::kError) read.error = Failure("E1: ", database.LastOutcome());
  return read;
}

RowRead ReadLabelRow(const sqlite::Database& database, LabelMode mode, std::int64_t id) {
  RowRead read;
  const char* sql = QueryOf(mode);
  if (sql == nullptr) return read;
  sqlite::Outcome failure;
  std::optional<sqlite::Statement> query = database.Prepare(sql, failure);
  if (!query || !query->BindInt64(1, id)) {
    read.error = Failure("E2: ", query ? database.LastOutcome() : failure);
    return read;
  }
  const sqlite::Statement::StepResult step = query->Step();
  // An id without a row returns ok false with an empty error; only a database failure fills the
  // error.
  if (step != sqlite::Statement::StepResult::kRow) {
    if (step == sqlite::Statement::StepResult::kError) read.error = Failure("E2: ", database.LastOutcome());
    return read;
  }
  std::vector<std::string> values;
  for (int column = 0; column < query->ColumnCount(); ++column) values.push_back(query->ColumnText(column));
  read = BuildRowLines(mode, values);
  // Set after BuildRowLines, whose result replaces the whole of read.
  read.row.id = id;
  return read;
}

// The size checks guard the builders' unchecked indexing. A wrong number of columns, or direct
// mode, gives an empty row with ok false and no error.
RowRead BuildRowLines(LabelMode mode, const std::vector<std::string>& values) {
  switch (mode) {
    case LabelMode::kRelease:
      if (values.size() == 10) return ReleaseLines(values);
      break;
    case LabelMode::kStockOut:
      if (values.size() == 5) return StockOutLines(values);
      break;
    case LabelMode::kPack:
      if (values.size() == 6) return PackLines(values);
      break;
    case LabelMode::kDirect:
      break;
  }
  return {};
}

// Takes the start date from a line beginning DD-MM-YYYY and works out the range anew: "05-03-2024"
// becomes "2024-03-05" for FormatDateRange. A line of another shape, or a date that gives no
// range, comes back unchanged.
std::string WithExpiryDays(const std::string& date_line, int expiry_days) {
  if (date_line.size() < 10 || date_line[2] != '-' || date_line[5] != '-') return date_line;
  const std::string iso = date_line.substr(6, 4) + "-" + date_line.substr(3, 2) + "-" + date_line.substr(0, 2);
  std::string range = FormatDateRange(iso, DateForm::kIso, expiry_days);
  return range.empty() ? date_line : range;
}

// A stock-out row of five lines counts four, as its last line is the readable code. Direct labels
// have no such line, and the check for empty keeps size() - 1 from wrapping round.
std::size_t TextLineCount(LabelMode mode, const std::vector<std::string>& lines) {
  if (mode == LabelMode::kDirect || lines.empty()) return lines.size();
  return lines.size() - 1;
}

std::string ReadableCode(LabelMode mode, const std::vector<std::string>& lines) {
  if (mode == LabelMode::kDirect || lines.empty()) return {};
  return lines.back();
}

}  // namespace kelo::label
