// The user names of a login page's user list as its "USER" attribute holds
// them: separated by ":", each escaped as HTML by the page builder and
// decoded by the HTML parser before the list sees it. A name holding ":"
// cannot be told from two names, so the page builder leaves such names out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelo::orlan::forms {

inline constexpr char kUserSeparator = ':';

// Cut at every ":": an empty name between two colons is an empty row, an
// empty rest after the last colon (or an empty value) is none.
std::vector<std::string> SplitUserNames(std::string_view value);

}  // namespace kelo::orlan::forms
