// Record files of finished cycles for the data stock's tests: what the
// stock reads of a record and nothing else.
#pragma once

#include <filesystem>

namespace kelo::data_stock::testing {

struct RecordFile {
  const char* device;
  const char* program;
  double begin;  // automation dates
  double end;
  bool released = false;
};

// Writes the file, its folder made first; false when it could not be made.
bool WriteRecordFile(const std::filesystem::path& path, const RecordFile& record);

}  // namespace kelo::data_stock::testing
