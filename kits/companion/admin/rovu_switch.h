// The RoVu switch beside its "server.ini" key: the assignment program reads
// it from the table "tblRovuEnabled" of the controller's database set (its
// main connection attaches "SysData.db", where the controller keeps its
// other RoVu state), so the switch is written there, under the set's key.
// And the test of the RoVu connection string: the data source opened by its
// name with the account the string holds.
#pragma once

#include <filesystem>
#include <string>

#include "kits/companion/admin/settings_commands.h"

namespace kelo::controller_admin {

struct RovuSwitchWrite {
  bool failed = false;
  std::string error;  // why, for a failed write
};

// Sets the one row of "tblRovuEnabled" in "SysData.db" of the data folder's
// "data" (the file's name compared without regard to case) to 0 or 1,
// making the table when a set made before it lacks it. A missing file is a
// failure: it is never created here.
RovuSwitchWrite WriteRovuEnabled(const std::filesystem::path& data_path, int value, const std::string& key);

// The same under the key of this machine's key file.
RovuSwitchWrite WriteRovuEnabled(const std::filesystem::path& data_path, int value);

struct ConnectionTest {
  bool failed = false;
  std::string text;
};

// Connects to the data source the string names and closes again; the text
// is the one the administrator is shown.
ConnectionTest TestRovuConnection(const std::string& connection_text);

}  // namespace kelo::controller_admin
