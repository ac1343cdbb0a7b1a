// Splits one line of an ICS file into its fields: ';' separates them, text
// between double quotes is one field (the quotes removed), and a backslash
// escapes: "\n" is a line feed, "\\", "\;" and "\"" the character itself.
// Any other escape, and a backslash ending the line, is an error: the fields
// before it are answered, with the error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelo::parsers::belimed_ics {

struct SplitLine {
  std::vector<std::string> fields;
  bool broken = false;
};

// An empty line has no field; k separators outside quotes give k + 1 fields.
SplitLine SplitFields(std::string_view line);

}  // namespace kelo::parsers::belimed_ics
