/*
 * Cuts an attribute value into names in one pass from left to right, keeping their order and any
 * duplicates.
 */
#include "programs/orlan/forms/user_names.h"

namespace kelo::orlan::forms {

std::vector<std::string> SplitUserNames(std::string_view value) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from < value.size()) {
    const std::size_t separator = value.find(kUserSeparator, from);
    if (separator == std::string_view::npos) {
      names.emplace_back(value.substr(from));
      break;
    }
    names.emplace_back(value.substr(from, separator - from));
    // For "anna:" this is 5, the value's length, so the loop ends without an empty last name.
    from = separator + 1;
  }
  return names;
}

}  // namespace kelo::orlan::forms
