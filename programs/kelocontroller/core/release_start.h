// The release of a finished record in the release dialog: the release job
// document the dialog fetches from the job server, the record's values
// from its end notification or from the controller's tables, and the
// dialog's arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

struct ReleaseValues {
  // The process row, or -1 when the record was not there yet.
  std::int64_t process_id = -1;
  // The record file's path in lower case.
  std::string path;
  std::string device_name;
  std::string device_key;
  std::string serial;
  std::string cycle_count;
  std::string state;
  std::string charge;
  std::string program;
  std::string remarks;
  std::string start;
  std::string end;
};

// The values of an end notification.
ReleaseValues ReleaseFromNotification(const CKeloData& data, std::int64_t process_id);
// The values of the record's process row and its device; none on failure.
std::optional<ReleaseValues> ReleaseFromTables(const kelo::sqlite::Database& database, const std::string& path);

// Every value escaped, the apostrophe kept.
std::string ReleaseJobDocument(const ReleaseValues& values);
// The job's item: the record file's name in lower case.
std::string ReleaseItem(const std::string& path);
// The dialog's arguments: the item, three unused places and the language.
std::vector<std::string> ReleaseDialogArguments(const std::string& item, const std::string& language_code);

}  // namespace kelo::controller
