// AuditEntry: one event for the audit trail (written by the database part),
// made by MakeMessage with the local date and time of now.
#pragma once

#include <string>

namespace kelo::controller {

// The user of the controller's own events.
inline constexpr char kControllerSource[] = "KELO_CONTROLLER";

struct AuditEntry {
  int level = 0;  // 1 failure, 3 notable event, 4 success or information
  std::string date;  // %Y-%m-%d
  std::string time;  // %H:%M:%S
  std::string text;  // without trailing white space
  std::string user;
};

// The user is the source, or when it is empty the account the controller
// runs under, or "SYSTEM" when that has no name.
AuditEntry MakeMessage(int level, const std::string& text, const std::string& source);

}  // namespace kelo::controller
