// The main program's devices in the controller's tblDevices: each device's
// content as the link stores it, and the stage's writing of all of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

struct LinkDevice {
  // The device's storage name in the main program, which identifies it.
  std::string key;
  std::string name;
  std::string vendor;
  std::string type;
  std::string version;
  std::string location;
  std::string serial;
  std::string cycle_count;
  std::string device_class;
  // The label option's text; labels are printed when it holds "Ja".
  std::string label_option;
  bool PrintsLabels() const { return label_option.find("Ja") != std::string::npos; }
};

// From a stored device content: element 0 named with the key, the device
// information's properties and the label option "L4".
LinkDevice DeviceFromContent(const CKeloData& content);

// Marks every device deleted and then, for each listed device, updates
// the row of its key, or else the row of its name still waiting for a key
// ("pleaseupdate"), which takes the key, or else inserts it; with the
// change-journal row, in one transaction that a failure rolls back whole.
// Rows are never removed: loads keep their device. The failure's text, or
// none.
std::optional<std::string> WriteDevices(const kelo::sqlite::Database& database, const std::vector<LinkDevice>& devices);

}  // namespace kelo::controller
