// Reads the listed properties of a record file through the storage
// objects: a fixed selection of the device copy's device information,
// process data and clearing, and every user field and routine-test
// property not marked hidden.
//
// One scanner reads the files of one scan, on that scan's thread: it keeps
// the storage creator it opened the first file with, so that the class is
// looked up once and not for every file.
#pragma once

#include "platform/contracts/storage_interfaces.h"
#include "platform/com/com_ptr.h"
#include "views/file_list/core/scanner.h"

namespace kelo::corelib {
class CKeloStorage;
}  // namespace kelo::corelib

namespace kelo::views::file_list {

class CScannerVsf : public CScanner {
 public:
  enum class Kind { kText, kTextAndNumber, kDate, kSpan };

  // False when the file is no storage file or holds no device copy.
  bool Scan(const std::string& path) override;

 private:
  kelo::corelib::CKeloStorage OpenFile(const std::string& path);
  bool ReadProperty(const kelo::corelib::CKeloStorage& section, const char* section_class, unsigned id, Kind kind, bool by_name,
                    bool visible);

  CComPtr<kelo::storage::IStorageCreator> creator_;
};

}  // namespace kelo::views::file_list
