/*
 * Prepares user names for the start page: one function makes text fit for HTML, the other cuts a
 * stored list into names. They share no state.
 */
#include "assign/orlan/forms/user_names.h"

namespace kelo::orlan::forms {

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

// A separator at the end adds no empty name, but a leading or doubled one does; an empty value
// gives an empty list.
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
    from = separator + 1;
  }
  return names;
}

}  // namespace kelo::orlan::forms
