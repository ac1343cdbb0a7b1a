// Reads the listed properties of a record file through the storage
// objects: a fixed selection of the device copy's device information,
// process data and clearing, and every user field and routine-test
// property not marked hidden.
#pragma once

#include "views/file_list/core/scanner.h"

class CKeloStorage;

namespace kelo::views::file_list {

class CScannerVsf : public CScanner {
 public:
  enum class Kind { kText, kTextAndNumber, kDate, kSpan };

  // False when the file is no storage file or holds no device copy.
  bool Scan(const std::string& path) override;

 private:
  bool ReadProperty(const CKeloStorage& section, const char* section_class, unsigned id, Kind kind, bool by_name,
                    bool visible);
};

}  // namespace kelo::views::file_list
