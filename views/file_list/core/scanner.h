// A reader of the record properties in one file. A scanner reads one file
// and is then dropped; its value set is what the cache stores for the file.
#pragma once

#include <string>
#include <utility>

#include "views/file_list/core/column_values.h"

namespace kelo::views::file_list {

enum class FileType { kNone = -1, kRecordFiles = 0, kPdfDocuments = 1 };

class CScanner {
 public:
  virtual ~CScanner() = default;
  // True when properties were found; they are then in values().
  virtual bool Scan(const std::string& path) = 0;
  const CColumnValues& values() const { return values_; }
  // Hands the value set over; the next Scan starts afresh anyway.
  CColumnValues TakeValues() { return std::move(values_); }

 protected:
  CColumnValues values_;
};

}  // namespace kelo::views::file_list
