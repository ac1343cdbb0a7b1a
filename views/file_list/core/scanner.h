// A reader of the record properties in one file. A scanner reads one file
// and is then dropped; its value set is what the cache stores for the file.
#pragma once

#include <string>

#include "views/file_list/core/column_values.h"

namespace kelo::views::file_list {

class CScanner {
 public:
  virtual ~CScanner() = default;
  // True when properties were found; they are then in values().
  virtual bool Scan(const std::string& path) = 0;
  const CColumnValues& values() const { return values_; }

 protected:
  CColumnValues values_;
};

}  // namespace kelo::views::file_list
