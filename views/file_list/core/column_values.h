// The properties one scanner read from one file, by column key, in key
// order (the order of the columns in statements).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "views/file_list/core/sqlite_database.h"

namespace kelo::views::file_list {

// The colour classes of a List row. A row of the damaged class stands
// for a file that does not read as a record; it holds no property values.
// Caches of the same version made before that class existed simply have
// no such row, and a reader that does not know it shows the row plain.
namespace color_class {
inline constexpr int kPlain = 0;
inline constexpr int kPassed = 1;
inline constexpr int kFailed = 2;
inline constexpr int kDamaged = 3;
}  // namespace color_class

struct ColumnEntry {
  std::string label;
  ColumnValue value;          // what the cache stores
  ColumnValue numeric_value;  // only for the colour class
  std::uint32_t type = 0;     // display type code
  std::string format;
  std::string mask;
  bool visible = true;
};

class CColumnValues {
 public:
  // Refused for a key that is no column key, an empty label, or an entry
  // with neither value; replaces an entry of the same key.
  bool Put(const std::string& key, ColumnEntry entry);
  bool Remove(const std::string& key) { return entries_.erase(key) != 0; }
  const ColumnEntry* Find(const std::string& key) const;

  // kPlain not released, kPassed released with the result 1, kFailed
  // released otherwise.
  int GetColorClass() const;

  const std::map<std::string, ColumnEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::map<std::string, ColumnEntry> entries_;
};

}  // namespace kelo::views::file_list
