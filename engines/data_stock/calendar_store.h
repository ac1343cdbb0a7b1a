// The table "Calendar" of the data-stock file: one row per finished
// record, kept in SQLite. A file that is missing, is no database or holds
// a table of another shape is replaced by an empty one, which the caller
// then fills again from the records folder; a damaged file is never read
// in part.
//
// A store belongs to one thread at a time; the engine locks around it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/sqlite/database.h"
#include "engines/data_stock/calendar_entry.h"

namespace kelo::data_stock {

class CCalendarStore {
 public:
  enum class Opened { kFailed, kKept, kNew };

  // kNew when the file had to be made (again): its rows are to be rebuilt.
  Opened Open(const std::string& path);
  void Close() { database_.Close(); }
  bool IsOpen() const { return database_.IsOpen(); }

  // Adds the record's row, or replaces the row of the same path.
  bool Put(const CalendarEntry& entry);
  // The rows of a rebuild, in place of all that were there, at once.
  bool ReplaceAll(const std::vector<CalendarEntry>& entries);
  std::optional<std::vector<CalendarEntry>> Find(const RangeQuery& query) const;

 private:
  bool IsSound() const;
  bool CreateTable() const;
  bool Insert(const CalendarEntry& entry) const;

  sqlite::Database database_;
};

}  // namespace kelo::data_stock
