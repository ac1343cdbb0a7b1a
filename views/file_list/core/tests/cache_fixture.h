// Record files for the list's tests: a device copy with the sections the
// list reads, properties set by (section, id) or by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelo::views::file_list::testing {

struct RecordProperty {
  const char* section;
  std::uint32_t id;       // 0 with a name: a new named property
  std::string name;       // the label
  std::uint32_t type;     // display type code
  std::string text;       // the value as text, or empty
  double number = 0;      // the value for dates (automation date) and spans (days)
  bool numeric = false;   // set the number instead of the text
  std::uint32_t display = 0;
};

// Writes a record file; false when the storage could not be made.
bool WriteRecordFile(const std::filesystem::path& path, const std::vector<RecordProperty>& properties);

// A typical record: device name, charge number, cycle counter, start time.
bool WriteSimpleRecord(const std::filesystem::path& path, const std::string& device, const std::string& charge,
                       int cycle, double start, const std::string& released_by = {}, int passed = 0);

}  // namespace kelo::views::file_list::testing
