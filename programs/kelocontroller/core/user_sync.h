// The main program's users in the controller's tblUser: each user's
// content as the link stores it, and the stage's writing of all of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

struct LinkUser {
  // The user's storage name in the main program.
  std::string key;
  std::string first_name;
  std::string name;
  std::string title;
  std::string position;
  std::string group;
  // The surname, a blank and the first name.
  std::string Text() const { return name + " " + first_name; }
};

// From a stored user content: element 0 named with the key, then the
// properties 4 to 8.
LinkUser UserFromContent(const CKeloData& content);

// Marks every user deleted, then updates the rows of known keys, marking
// them undeleted, and inserts the others, with the change-journal row, in
// one transaction that a failure rolls back whole: a user the main
// program no longer lists stays deleted and cannot be chosen. The
// failure's text, or none.
std::optional<std::string> WriteUsers(const kelo::sqlite::Database& database, const std::vector<LinkUser>& users,
                                      const std::string& created);

}  // namespace kelo::controller
