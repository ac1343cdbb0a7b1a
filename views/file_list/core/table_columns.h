// The Columns table of a cache: the catalogue of every record property the
// scan has met, with the user's choices of visible columns, their order,
// widths and the sort order; the display of stored values; and the rows of
// the filter page turned into a filter text and back.
//
// Keys read back from the table are held to the column-key form before
// they reach any statement, so a crafted cache file changes no SQL.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "views/file_list/core/column_values.h"
#include "views/file_list/core/sqlite_database.h"
#include "views/file_list/core/table_list.h"

namespace kelo::views::file_list {

inline constexpr std::int64_t kHiddenOrder = 9223372036854775807LL;

struct ListColumn {
  std::string key;
  std::string label;
  int width = -1;  // -1: fit to the label
  std::int64_t type = -1;
  std::string format;
};

struct HeaderItem {
  std::string text;  // "*" in front when the column is filtered
  int image = 1;     // 0 ascending, 1 none, 2 descending
};

struct CatalogueEntry {
  std::int64_t row_id = 0;
  std::string label;
  int direction = 0;  // sorting lists: 1 ascending, 2 descending
};

// One row of the filter page.
struct FilterRow {
  std::string label;
  std::int64_t type = 0;
  std::string format;
  std::string mask;
  std::string key;
  std::int64_t row_id = 0;
  int kind = 0;  // 0 none, 2 single value, 3 range
  std::string first;
  std::string second;
  bool marked = false;
};

class CTableColumns {
 public:
  explicit CTableColumns(const Database& db) : db_(db) {}

  bool Create();
  bool Drop();
  bool InsertColumns(const CColumnValues& values);
  // A column is made with the first label a scan gives it; where files
  // name the same column differently, the lowest label in text order names
  // it, so that the label does not depend on which file was read first.
  bool InsertColumn(const std::string& key, const ColumnEntry& entry);
  std::string GetLabel(const std::string& key) const;
  // Position among the visible columns, -1 when hidden or unknown.
  int GetVisibleIndex(const std::string& key) const;

  // The visible columns in display order; also what FormatByIndex uses.
  std::vector<ListColumn> GetListColumns();
  // The column's place in what GetListColumns last answered; -1 when absent.
  int ListIndexOf(const std::string& key) const;
  int ListColumnCount() const { return static_cast<int>(descriptors_.size()); }
  std::vector<std::string> GetSelectKeys() const;
  std::vector<SortKey> GetOrderBy() const;
  std::vector<HeaderItem> GetHeader() const;
  // Widths of the visible columns in display order; 0 and less are kept as they were.
  bool SaveWidths(const std::vector<int>& widths);
  // Makes the visible column at the index the only sort column and cycles
  // its direction: none, ascending, descending, none.
  bool Sort(int visible_index);

  std::string FormatByIndex(int visible_index, const ColumnValue& value) const;
  std::string FormatByKey(const std::string& key, const ColumnValue& value) const;
  static std::string FormatColumnValue(const ColumnValue& value, std::int64_t type, const std::string& format);

  // The option pages.
  std::vector<CatalogueEntry> GetVisibilityList(bool visible) const;
  bool SaveVisibilityList(const std::vector<CatalogueEntry>& entries, bool visible);
  std::vector<CatalogueEntry> GetSortingList(bool sorted) const;
  bool SaveSortingList(const std::vector<CatalogueEntry>& entries, bool sorted);
  std::vector<FilterRow> GetFilterRows() const;
  static std::string BuildFilter(const std::vector<FilterRow>& rows);
  static bool LoadFilter(std::vector<FilterRow>& rows, const std::string& filter_text);

  void SetFilteredKeys(std::set<std::string> keys) { filtered_keys_ = std::move(keys); }
  const std::set<std::string>& filtered_keys() const { return filtered_keys_; }

  // A typed value in the form it is compared with: dates and spans in the
  // stored forms ("" when they do not read); the end of a range typed
  // without a time is the end of that day.
  static std::string ToSqlValue(const std::string& text, std::int64_t type, bool range_end);

 private:
  bool RecreateTempColumns() const;

  const Database& db_;
  bool SetLabel(const std::string& key, const std::string& label);

  // Each column's label as stored; looked up for every value the scan writes.
  std::unordered_map<std::string, std::string> labels_;
  std::set<std::string> filtered_keys_;
  std::vector<ListColumn> descriptors_;
};

}  // namespace kelo::views::file_list
