// The List table of a cache: one row per file with its path, last write
// time, colour class and one column per record property; and the Cache
// table, this connection's filtered and sorted view of List, held as the
// List row ids in display order so that row n of the view is fetched by
// its row id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "views/file_list/core/column_values.h"
#include "views/file_list/core/record_filter.h"
#include "views/file_list/core/sqlite_database.h"

namespace kelo::views::file_list {

struct SortKey {
  std::string key;
  int direction = 0;  // 1 ascending, 2 descending
};

class CTableList {
 public:
  // Property columns beyond this many are not made; the file keeps the others.
  static constexpr std::size_t kMaxPropertyColumns = 500;

  // The per-file statements kept for the writer's different column sets;
  // beyond this many sets they are all prepared afresh.
  static constexpr std::size_t kMaxKeptUpdates = 64;

  // The database must outlive the table; the statements it keeps are
  // finalized when the table goes, which its cache does before closing.
  explicit CTableList(const Database& db) : db_(db) {}

  bool Drop();
  bool Create();
  bool HasColumn(const std::string& key) const { return columns_.count(key) != 0; }

  // -1 when there is no row for the file.
  std::int64_t GetRowId(const std::string& file) const;
  std::int64_t GetLastWriteTime(std::int64_t row_id) const;
  // Makes the column for the value's kind (the cycle counter always
  // INTEGER); true when it is there afterwards or the value is none.
  bool AddColumn(const std::string& key, const ColumnValue& value);
  // Writes one file's row; entries without a value leave their column as
  // it was. `row_id` (may be null) is set to the row's id when written. A
  // new file's row is written by its insert alone.
  bool Update(const std::string& file, std::int64_t last_write_time, const CColumnValues& values,
              std::int64_t* row_id = nullptr);
  // Writes the row of a file that does not read as a record: its last
  // write time and the damaged colour class, and no property value, so
  // that nothing the file held before is shown as its content.
  bool PutDamaged(const std::string& file, std::int64_t last_write_time, std::int64_t* row_id = nullptr);
  // Removes the rows of these ids; the number removed.
  int RemoveRows(const std::vector<std::int64_t>& rows);

  ColumnValue GetValue(const std::string& file, const std::string& key) const;

  void SetFilter(RecordFilter filter) { filter_ = std::move(filter); }
  const RecordFilter& filter() const { return filter_; }

  // Rebuilds the view with the filter and sort order; the rows then read
  // the given columns (a key without a column reads as none).
  bool BuildCache(const std::vector<std::string>& select, const std::vector<SortKey>& order);
  int GetCount() const;
  std::string GetFile(int row) const;
  int GetColorAt(int row) const;
  // Looked up among the rows of the current view; 0 when absent.
  int GetColor(const std::string& file) const;
  ColumnValue GetCell(int row, int column);
  struct DamagedRow {
    std::string file;
    std::int64_t last_write_time = 0;  // seconds since 1970
  };
  // The file of a row of the view when it is of the damaged class.
  std::optional<DamagedRow> GetDamagedAt(int row);

 private:
  // The kept statement for the text, reset and ready for new bindings, or
  // nullptr when it cannot be prepared. A kept statement is never left on
  // a row, which would hold the file's read lock.
  Statement* Kept(std::optional<Statement>* slot, std::string_view sql) const;
  // The statements that write one column set: an insert carrying the
  // values and, made when first needed, the update of an existing row.
  struct KeptWrite {
    std::vector<std::string> keys;
    Statement insert;
    std::optional<Statement> update;
  };
  using WrittenEntry = const std::pair<const std::string, ColumnEntry>*;
  // The kept statements for the columns of `written`, made when new;
  // nullptr when they cannot be prepared.
  KeptWrite* KeptWriteFor(const std::vector<WrittenEntry>& written);
  // Binds a file's last write time, colour and values from `first` on,
  // without copying the texts: their owner must outlive the statement's
  // next Reset. The next free index, or 0 when a binding failed.
  int BindRow(Statement* statement, int first, std::int64_t last_write_time, int color,
              const std::vector<WrittenEntry>& written);
  void ForgetKept();
  // Fetches a row of the view into row_buffer_; false when there is none.
  bool BufferRow(int row);

  const Database& db_;
  // Prepared once per connection for the scan's every file.
  mutable std::optional<Statement> row_id_query_;
  std::vector<KeptWrite> writes_;
  std::size_t last_write_ = 0;  // where the last file's column set was found
  std::vector<WrittenEntry> written_;  // reused from file to file
  // Looked up for every value the scan writes.
  std::unordered_set<std::string> columns_;
  RecordFilter filter_;
  std::optional<Statement> row_query_;
  std::vector<ColumnValue> row_buffer_;
  int buffered_row_ = -1;
};

}  // namespace kelo::views::file_list
