/*
 * Keeps the catalogue of list columns in the Columns table: label, type, format, width,
 * visibility, position and sorting. Scanned values add columns through InsertColumns; the list
 * then reads its layout with GetListColumns, and dialogs load and save visibility, sorting and
 * filter rows. Two copies live in memory: labels_ mirrors stored labels to spare queries while
 * scanning, and descriptors_ is the column snapshot that index-based formatting uses, so
 * GetListColumns has to run again after the layout changes. Filters go from typed text to an SQL
 * condition in BuildFilter and back in LoadFilter.
 */
#include "views/file_list/core/table_columns.h"

#include <cstdio>

#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/record_filter.h"
#include "views/file_list/core/stored_forms.h"

namespace kelo::views::file_list {
namespace {

constexpr const char* kCreateColumns =
    "CREATE TABLE IF NOT EXISTS Columns( Key STRING PRIMARY KEY, Label STRING, Type INTEGER, Format STRING, Mask "
    "STRING, ColumnOrder INTEGER, Width INTEGER, Visible INTEGER, SortingOrder INTEGER, SortingProperties INTEGER)";
// Shared by the queries whose results are matched by position, such as header items, widths and
// the index passed to Sort. Changing the order in just one of them would assign widths or clicks
// to the wrong column.
constexpr const char* kVisibleInOrder = " FROM Columns WHERE Visible=1 ORDER BY ColumnOrder";

bool IsTimeType(std::int64_t type) {
  return IsDateType(static_cast<std::uint32_t>(type)) || type == display_type::kSpan;
}

// Doubles single quotes, so O'Neil becomes 'O''Neil'. It is needed because the filter is built as
// text and its values are not bound as parameters.
std::string Quote(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// A bound of 1 is the lower end of a range, 2 the upper end, 0 a single value. Single values of
// other than time types use LIKE, so "%" and "_" typed by the user act as wildcards; dates and
// spans are compared exactly in their stored form.
std::string Comparison(const FilterRow& row, const std::string& value, int bound) {
  const char* op = " = ";
  if (bound == 1)
    op = " >= ";
  else if (bound == 2)
    op = " <= ";
  else if (!IsTimeType(row.type))
    op = " LIKE ";
  return "[" + row.key + "]" + op + Quote(CTableColumns::ToSqlValue(value, row.type, bound == 2));
}

// Kind 2 is a single value, kind 3 a range in which either end may be left out. A range with both
// ends gives "( ( [key] >= 'a' ) AND ( [key] <= 'b' ) )". An empty result means that the row sets
// no condition.
std::string RowCondition(const FilterRow& row) {
  std::string condition;
  if (row.kind == 2 && !row.first.empty()) {
    condition = Comparison(row, row.first, 0);
  } else if (row.kind == 3) {
    if (!row.first.empty()) condition = "( " + Comparison(row, row.first, 1) + " )";
    if (!row.first.empty() && !row.second.empty()) condition += " AND ";
    if (!row.second.empty()) condition += "( " + Comparison(row, row.second, 2) + " )";
  }
  return condition.empty() ? condition : "( " + condition + " )";
}

}  // namespace

bool CTableColumns::Create() { return db_.IsOpen() && db_.Execute(kCreateColumns); }

bool CTableColumns::Drop() { return db_.IsOpen() && db_.Execute("DROP TABLE IF EXISTS Columns"); }

bool CTableColumns::InsertColumns(const CColumnValues& values) {
  bool ok = true;
  // InsertColumn stands before "&& ok" so that it runs for the remaining entries even after one
  // has failed.
  for (const auto& [key, entry] : values.entries())
    if (!entry.label.empty()) ok = InsertColumn(key, entry) && ok;
  return ok;
}

bool CTableColumns::InsertColumn(const std::string& key, const ColumnEntry& entry) {
  // Of several labels for one key the smallest in byte order wins, so the result does not depend
  // on the order in which files are scanned: "Order" replaces "Use", but not the other way round.
  // A known key normally costs no query at all.
  if (const auto known = labels_.find(key); known != labels_.end())
    return entry.label >= known->second || SetLabel(key, entry.label);
  if (!db_.IsOpen() || !IsColumnKey(key)) return false;
  auto find = db_.Prepare("SELECT Label FROM Columns WHERE Key=?");
  if (!find || !find->BindText(1, key)) return false;
  const auto found = find->Step();
  if (found == Statement::StepResult::kError) return false;
  // The column is already in the table, perhaps from an earlier run. Only its label may change;
  // width, position, visibility and sorting stay as they were saved.
  if (found == Statement::StepResult::kRow) {
    labels_[key] = find->ColumnText(0);
    return entry.label >= labels_[key] || SetLabel(key, entry.label);
  }
  auto insert = db_.Prepare(
      "INSERT INTO Columns( Key, Label, Type, Format, Mask, ColumnOrder, Width, Visible, SortingOrder, "
      "SortingProperties) VALUES( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )");
  // A new column starts without a width (-1) and unsorted. It gets kHiddenOrder as its position
  // even when visible, until SaveVisibilityList assigns a real one.
  if (!insert || !insert->BindText(1, key) || !insert->BindText(2, entry.label) ||
      !insert->BindInt64(3, entry.type) || !insert->BindText(4, entry.format) || !insert->BindText(5, entry.mask) ||
      !insert->BindInt64(6, kHiddenOrder) || !insert->BindInt64(7, -1) || !insert->BindInt64(8, entry.visible ? 1 : 0) ||
      !insert->BindInt64(9, -1) || !insert->BindInt64(10, 0) || insert->Step() != Statement::StepResult::kDone)
    return false;
  // Remembered only after the row exists; otherwise a failed insert would make later files skip
  // this column.
  labels_[key] = entry.label;
  return true;
}

// The memory copy follows only once the update has succeeded, so labels_ does not run ahead of the
// table.
bool CTableColumns::SetLabel(const std::string& key, const std::string& label) {
  auto update = db_.Prepare("UPDATE Columns SET Label=? WHERE Key=?");
  if (!update || !update->BindText(1, label) || !update->BindText(2, key) ||
      update->Step() != Statement::StepResult::kDone)
    return false;
  labels_[key] = label;
  return true;
}

std::string CTableColumns::GetLabel(const std::string& key) const {
  auto query = db_.Prepare("SELECT Label FROM Columns WHERE Key=?");
  if (!query || !query->BindText(1, key) || query->Step() != Statement::StepResult::kRow) return {};
  return query->ColumnText(0);
}

// SQLite numbers the rows of a table created from a SELECT from 1 in result order, so ROWID
// becomes the position among the visible columns. The table is rebuilt for each lookup, as
// visibility and order may have changed since.
bool CTableColumns::RecreateTempColumns() const {
  return db_.Execute("DROP TABLE IF EXISTS TempColumns") &&
         db_.Execute("CREATE TEMP TABLE TempColumns AS SELECT Key FROM Columns WHERE Visible=1 ORDER BY ColumnOrder");
}

int CTableColumns::GetVisibleIndex(const std::string& key) const {
  if (key.empty() || !RecreateTempColumns()) return -1;
  auto query = db_.Prepare("SELECT ROWID FROM TempColumns WHERE Key=?");
  if (!query || !query->BindText(1, key) || query->Step() != Statement::StepResult::kRow) return -1;
  // ROWID counts from 1, list positions from 0. A hidden or unknown key has no row here and has
  // already returned -1.
  return static_cast<int>(query->ColumnInt64(0) - 1);
}

// Also refills descriptors_, on which ListIndexOf and FormatByIndex rely. If the query fails, the
// snapshot stays empty and those two find nothing.
std::vector<ListColumn> CTableColumns::GetListColumns() {
  descriptors_.clear();
  auto query = db_.Prepare(std::string("SELECT Key, Label, Width, Type, Format") + kVisibleInOrder);
  if (!query) return {};
  while (query->Step() == Statement::StepResult::kRow) {
    ListColumn column;
    column.key = query->ColumnText(0);
    if (!IsColumnKey(column.key)) continue;
    column.label = query->ColumnText(1);
    const ColumnValue width = query->Column(2);
    // A width that is not stored as an integer, such as NULL, is passed on as -1.
    column.width = width.kind() == ColumnValue::Kind::kInteger ? static_cast<int>(width.integer()) : -1;
    const ColumnValue type = query->Column(3);
    column.type = type.kind() == ColumnValue::Kind::kInteger ? type.integer() : -1;
    column.format = query->ColumnText(4);
    descriptors_.push_back(column);
  }
  return descriptors_;
}

std::vector<std::string> CTableColumns::GetSelectKeys() const {
  std::vector<std::string> keys;
  auto query = db_.Prepare(std::string("SELECT Key") + kVisibleInOrder);
  if (!query) return keys;
  while (query->Step() == Statement::StepResult::kRow)
    if (IsColumnKey(query->ColumnText(0))) keys.push_back(query->ColumnText(0));
  return keys;
}

std::vector<SortKey> CTableColumns::GetOrderBy() const {
  std::vector<SortKey> order;
  // Visibility is not asked for, so a hidden column can still sort the list. SortingOrder ranks
  // the keys, lowest first.
  auto query = db_.Prepare("SELECT Key, SortingProperties FROM Columns WHERE SortingProperties<>0 ORDER BY SortingOrder");
  if (!query) return order;
  while (query->Step() == Statement::StepResult::kRow) {
    SortKey sort{query->ColumnText(0), static_cast<int>(query->ColumnInt64(1))};
    if (IsColumnKey(sort.key)) order.push_back(sort);
  }
  return order;
}

std::vector<HeaderItem> CTableColumns::GetHeader() const {
  std::vector<HeaderItem> header;
  auto query = db_.Prepare(std::string("SELECT SortingProperties, Key, Label") + kVisibleInOrder);
  if (!query) return header;
  while (query->Step() == Statement::StepResult::kRow) {
    if (!IsColumnKey(query->ColumnText(1))) continue;
    const std::int64_t sorting = query->ColumnInt64(0);
    HeaderItem item;
    // Exchanges 0 and 1 and keeps other states: unsorted shows image 1, state 1 shows image 0,
    // state 2 shows image 2.
    item.image = sorting == 0 ? 1 : sorting == 1 ? 0 : static_cast<int>(sorting);
    // The asterisk marks columns whose key is in filtered_keys_.
    item.text = (filtered_keys_.count(query->ColumnText(1)) != 0 ? "*" : "") + query->ColumnText(2);
    header.push_back(item);
  }
  return header;
}

// Widths are matched by position to the visible columns as the table has them now, so they must be
// saved before visibility or order changes. Surplus widths are ignored.
bool CTableColumns::SaveWidths(const std::vector<int>& widths) {
  const std::vector<std::string> keys = GetSelectKeys();
  auto update = db_.Prepare("UPDATE Columns SET Width=? WHERE Key=?");
  if (!update) return false;
  bool ok = true;
  for (std::size_t i = 0; i < widths.size() && i < keys.size(); ++i) {
    // Zero or negative widths are not written; the stored width remains.
    if (widths[i] <= 0) continue;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    update->Reset();
    ok = update->BindInt64(1, widths[i]) && update->BindText(2, keys[i]) &&
         update->Step() == Statement::StepResult::kDone && ok;
  }
  return ok;
}

// Each call moves the column one state on: 0 to 1, 1 to 2, 2 back to 0. All other columns lose
// their sorting, so any order over several columns made with SaveSortingList is replaced.
bool CTableColumns::Sort(int visible_index) {
  if (visible_index < 0) return false;
  auto query = db_.Prepare(std::string("SELECT Key, SortingProperties") + kVisibleInOrder + " LIMIT 1 OFFSET ?");
  if (!query || !query->BindInt64(1, visible_index) || query->Step() != Statement::StepResult::kRow) return false;
  // Key and state are taken before the update below, which sets the state of every column to 0.
  const std::string key = query->ColumnText(0);
  const std::int64_t state = query->ColumnInt64(1);
  const int next = state == 0 ? 1 : state == 1 ? 2 : 0;
  if (!db_.Execute("UPDATE Columns SET SortingOrder = -1, SortingProperties = 0")) return false;
  auto update = db_.Prepare("UPDATE Columns SET SortingProperties = ? WHERE Key=?");
  return update && update->BindInt64(1, next) && update->BindText(2, key) &&
         update->Step() == Statement::StepResult::kDone;
}

// Searches the snapshot of the last GetListColumns, whereas GetVisibleIndex asks the database; the
// two can differ if the layout was changed in between.
int CTableColumns::ListIndexOf(const std::string& key) const {
  for (std::size_t i = 0; i < descriptors_.size(); ++i)
    if (descriptors_[i].key == key) return static_cast<int>(i);
  return -1;
}

std::string CTableColumns::FormatByIndex(int visible_index, const ColumnValue& value) const {
  if (visible_index < 0 || visible_index >= static_cast<int>(descriptors_.size())) return {};
  return FormatColumnValue(value, descriptors_[visible_index].type, descriptors_[visible_index].format);
}

std::string CTableColumns::FormatByKey(const std::string& key, const ColumnValue& value) const {
  auto query = db_.Prepare("SELECT Type, Format FROM Columns WHERE Key=?");
  // An unknown key is formatted with type -1, which leaves text as it is stored.
  if (!query || !query->BindText(1, key) || query->Step() != Statement::StepResult::kRow)
    return FormatColumnValue(value, -1, {});
  return FormatColumnValue(value, query->ColumnInt64(0), query->ColumnText(1));
}

// The kind of the value decides first: numbers ignore type and format, and reals lose their
// fraction towards zero, so 3.9 shows as "3". Only text is read as a stored date or span, and text
// that does not parse as its time type shows empty.
std::string CTableColumns::FormatColumnValue(const ColumnValue& value, std::int64_t type, const std::string& format) {
  switch (value.kind()) {
    case ColumnValue::Kind::kNone: return {};
    case ColumnValue::Kind::kInteger: return std::to_string(value.integer());
    case ColumnValue::Kind::kReal: return std::to_string(static_cast<long long>(value.real()));
    case ColumnValue::Kind::kText: break;
  }
  const std::string& text = value.text();
  if (type == display_type::kDateTime || type == display_type::kDate || type == display_type::kTime) {
    const auto date = ParseStoredDate(text);
    // The zero date stands for no date and is shown empty.
    if (!date || *date == 0) return {};
    return FormatDate(*date, format.empty() ? "%d.%m.%Y %H:%M:%S" : format);
  }
  if (type == display_type::kSpan) {
    const auto span = ParseStoredSpan(text);
    if (!span) return {};
    std::string span_format = format;
    // Hours in the list are total hours: under "%H:%M" a span of 1.5 days shows "36:00", not
    // "12:00". The search goes on behind each replacement.
    for (std::size_t at = span_format.find("%H"); at != std::string::npos; at = span_format.find("%H", at + 2))
      span_format.replace(at, 2, "%O");
    return FormatSpan(*span, span_format);
  }
  return text;
}

std::vector<CatalogueEntry> CTableColumns::GetVisibilityList(bool visible) const {
  std::vector<CatalogueEntry> entries;
  auto query = db_.Prepare("SELECT ROWID, Label FROM Columns WHERE Visible=? ORDER BY ColumnOrder");
  if (!query || !query->BindInt64(1, visible ? 1 : 0)) return entries;
  while (query->Step() == Statement::StepResult::kRow)
    entries.push_back({query->ColumnInt64(0), query->ColumnText(1), 0});
  return entries;
}

// The position in the vector becomes the column's position when visible is true; hidden columns
// all get kHiddenOrder. Each call writes only the rows it is given, so a column moved between the
// two lists must be in the one saved for its new state. An empty list writes nothing and returns
// false.
bool CTableColumns::SaveVisibilityList(const std::vector<CatalogueEntry>& entries, bool visible) {
  if (entries.empty()) return false;
  auto update = db_.Prepare("UPDATE Columns SET Visible = ?, ColumnOrder = ? WHERE ROWID=?");
  if (!update) return false;
  bool ok = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries with a negative id are skipped but still use up a position, which leaves a gap and
    // does not disturb the order.
    if (entries[i].row_id < 0) continue;
    update->Reset();
    ok = update->BindInt64(1, visible ? 1 : 0) &&
         update->BindInt64(2, visible ? static_cast<std::int64_t>(i) : kHiddenOrder) &&
         update->BindInt64(3, entries[i].row_id) && update->Step() == Statement::StepResult::kDone && ok;
  }
  return ok;
}

std::vector<CatalogueEntry> CTableColumns::GetSortingList(bool sorted) const {
  std::vector<CatalogueEntry> entries;
  auto query = db_.Prepare(sorted ? "SELECT ROWID, Label, SortingProperties FROM Columns WHERE SortingProperties<>0 "
                                    "ORDER BY SortingOrder"
                                  : "SELECT ROWID, Label, SortingProperties FROM Columns WHERE SortingProperties=0 "
                                    "ORDER BY SortingOrder");
  if (!query) return entries;
  while (query->Step() == Statement::StepResult::kRow)
    entries.push_back({query->ColumnInt64(0), query->ColumnText(1), static_cast<int>(query->ColumnInt64(2))});
  return entries;
}

// The vector's order becomes the sorting rank and each entry brings its own direction. A direction
// of 0 would make the column count as unsorted despite its rank. Unlike SaveVisibilityList, an
// empty list counts as success.
bool CTableColumns::SaveSortingList(const std::vector<CatalogueEntry>& entries, bool sorted) {
  auto update = db_.Prepare("UPDATE Columns SET SortingOrder = ?, SortingProperties = ? WHERE ROWID=?");
  if (!update) return false;
  bool ok = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].row_id < 0) continue;
    update->Reset();
    ok = update->BindInt64(1, sorted ? static_cast<std::int64_t>(i) : kHiddenOrder) &&
         update->BindInt64(2, sorted ? entries[i].direction : 0) && update->BindInt64(3, entries[i].row_id) &&
         update->Step() == Statement::StepResult::kDone && ok;
  }
  return ok;
}

std::vector<FilterRow> CTableColumns::GetFilterRows() const {
  std::vector<FilterRow> rows;
  auto query = db_.Prepare(std::string("SELECT ROWID, Label, Type, Format, Mask, Key") + kVisibleInOrder);
  if (!query) return rows;
  while (query->Step() == Statement::StepResult::kRow) {
    FilterRow row;
    row.row_id = query->ColumnInt64(0);
    row.label = query->ColumnText(1);
    row.type = query->ColumnInt64(2);
    row.format = query->ColumnText(3);
    row.mask = query->ColumnText(4);
    row.key = query->ColumnText(5);
    if (IsColumnKey(row.key)) rows.push_back(std::move(row));
  }
  return rows;
}

// Joins the conditions of the rows with AND, so a record has to meet all of them. Rows of kind 0
// and rows without a usable value add nothing; if that holds for all rows, the filter is empty.
std::string CTableColumns::BuildFilter(const std::vector<FilterRow>& rows) {
  std::string filter;
  for (const FilterRow& row : rows) {
    if (row.kind == 0) continue;
    const std::string condition = RowCondition(row);
    if (condition.empty()) continue;
    if (!filter.empty()) filter += " AND ";
    filter += condition;
  }
  return filter;
}

// Fills rows that already exist, as GetFilterRows supplies them; a condition on a column without a
// row is dropped. Rows without a condition keep their contents, so the caller should pass fresh
// ones.
bool CTableColumns::LoadFilter(std::vector<FilterRow>& rows, const std::string& filter_text) {
  const auto filter = RecordFilter::Parse(filter_text);
  if (!filter) return false;
  for (const RecordFilter::Condition& condition : filter->Conditions()) {
    std::string key = condition.key;
    // Comparison writes keys in brackets, while the rows hold them bare.
    if (key.size() >= 2 && key.front() == '[') key = key.substr(1, key.size() - 2);
    FilterRow* row = nullptr;
    for (FilterRow& candidate : rows)
      if (candidate.key == key) row = &candidate;
    if (row == nullptr || condition.op.empty() || condition.value.empty()) continue;
    std::string value = condition.value;
    // Stored time forms are turned back into display text, so that the user sees a date and not
    // "a20230201000000".
    if (IsTimeType(row->type)) value = FormatColumnValue(ColumnValue(value), row->type, row->format);
    // The two ends of a range arrive as separate conditions. Each sets its own field of the same
    // row, so their order does not matter.
    if (condition.op == ">=") {
      row->kind = 3;
      row->first = value;
    } else if (condition.op == "<=") {
      row->kind = 3;
      row->second = value;
    } else {
      row->kind = 2;
      row->first = value;
    }
    row->marked = true;
  }
  return true;
}

std::string CTableColumns::ToSqlValue(const std::string& text, std::int64_t type, bool range_end) {
  if (IsTimeType(type)) {
    std::string value = text;
    for (char& c : value)
      if (c == '/' || c == '-') c = '.';
    const auto typed = ParseTypedDate(value);
    if (!typed) return {};
    if (type == display_type::kSpan) return FormatStoredSpan(typed->date);
    double date = typed->date;
    // An upper bound without a time has to include its whole day, so 23:59:59 is added: "1.2.2023"
    // becomes "a20230201235959". A typed time is used exactly as given.
    if (range_end && !typed->has_time) date += 86399.0 / 86400.0;
    return FormatStoredDate(date);
  }
  return text;
}

}  // namespace kelo::views::file_list
