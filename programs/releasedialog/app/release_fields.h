// The rules of the process page that need no window: which properties
// must be filled before OK, the user fields a device's reply names, and
// how the main program's texts are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/codes/kelo_data.h"

namespace kelo::release {

// A property whose name is the number 9 before its first ":".
bool IsMandatoryName(std::string_view property_name);
// The number after the first "x" of a flag column ("0x09" is 9); 0 without one.
long UserFieldFlag(std::string_view column);

struct UserFieldRow {
  std::string label;
  std::string choices;  // one entry a line; empty for a text field
  long flag = 0;
};
// The fields of a device's user-field reply, in order. The reply's first
// value is its kind and names it; every value after it is one field.
std::vector<UserFieldRow> UserFieldRows(const controller::CKeloData& reply);
// Every line a choice, the text after the last line feed too.
std::vector<std::string> ChoiceLines(std::string_view choices);

// The main program sends UTF-8; a text that is not is taken as Latin-1.
std::string ReplyText(std::string_view text);

// The user list's text of a user entry: property 5, ", ", property 4.
std::string UserListText(const controller::CKeloData& user);

}  // namespace kelo::release
